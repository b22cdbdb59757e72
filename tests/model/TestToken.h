/*
 * Implements IToken with fixed answers built around id_. The id is also the caption, the three
 * picture names and the unique id. The click region is always 0,0 32x32 and the token always shows
 * in the palette. A test shapes a token only through the constructor, Constructor, SetDefaults,
 * SetCustom and SetImageSize, since no other member writes state. List builds a module's token
 * vector whose indexes start at 1, the same 1-based numbering that CVector::Item uses in these
 * tests.
 */
#pragma once
// A token for the model's and the actions' tests: it carries an id, an index, the PersistId
// flag, the values of a new unit and the size of its picture, and its gestures do nothing.
#include "core/CVector.h"
#include "model/IToken.h"

#include <initializer_list>
#include <memory>
#include <string>

class TestToken final : public IToken {
public:
    TestToken(std::string id, std::int16_t index, bool persistId = false)
        : id_(std::move(id)), index_(index), persistId_(persistId)
    {
    }

    // Keeps only the id and index from its arguments and drops the rest, so a token set up again
    // this way keeps its earlier custom data, defaults and image size.
    void Constructor(const std::string& id, std::int16_t index, std::shared_ptr<const std::string>, const std::string&,
                     const std::string&, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t) override
    {
        id_ = id;
        index_ = index;
    }
    // The class name depends on persistId_ alone: true reports the arrow class and false the
    // quantity class.
    std::string Class() const override { return persistId_ ? "CArrowToken" : "CQuantityToken"; }
    std::string Id() const override { return id_; }
    std::int16_t Index() const override { return index_; }
    const std::string& Category() const override
    {
        // A function-local static gives a reference that stays valid after the call returns, and
        // every token shares this one empty string.
        static const std::string none;
        return none;
    }
    std::shared_ptr<const std::string> SharedCategory() const override { return nullptr; }
    std::string Caption() const override { return id_; }
    std::string PalletImage() const override { return id_; }
    std::string DragImage() const override { return id_; }
    std::string UnitImage() const override { return id_; }
    // Ignores the context and returns what SetDefaults stored, which is empty until SetDefaults is
    // called.
    std::string DefaultCaption(const IGameContext*) const override { return defaultCaption_; }
    std::string DefaultData() const override { return defaultData_; }
    void SetDefaults(std::string caption, std::string data)
    {
        defaultCaption_ = std::move(caption);
        defaultData_ = std::move(data);
    }
    bool ShownInPallet() const override { return true; }
    bool PersistId() const override { return persistId_; }
    std::string Custom() const override { return custom_; }
    void SetCustom(const std::string& custom) override { custom_ = custom; }
    void HandleRightClick(CActionMgr&, const std::shared_ptr<CUnit>&) override {}
    void HandleMove(CActionMgr&, std::int32_t, std::int32_t, const std::shared_ptr<CUnit>&) override {}
    bool SupportsMoveOnto() const override { return false; }
    void HandleMoveOnto(CActionMgr&, const std::shared_ptr<CUnit>&, const std::shared_ptr<CUnit>&) override {}
    void HandleDrop(CActionMgr&, std::int32_t, std::int32_t) override {}
    // Both sides start at 32, the same as the fixed region, and change only through SetImageSize.
    std::int32_t ImageWidth() const override { return imageWidth_; }
    std::int32_t ImageHeight() const override { return imageHeight_; }
    void SetImageSize(std::int32_t width, std::int32_t height)
    {
        imageWidth_ = width;
        imageHeight_ = height;
    }
    std::int32_t RegionLeft() const override { return 0; }
    std::int32_t RegionTop() const override { return 0; }
    std::int32_t RegionWidth() const override { return 32; }
    std::int32_t RegionHeight() const override { return 32; }
    std::string UniqueId() const override { return id_; }

    // A module's token list: the ids in order, the position as each token's index.
    static std::shared_ptr<CVector<IToken>> List(std::initializer_list<std::string> ids, bool persistId = false)
    {
        auto list = std::make_shared<CVector<IToken>>();
        std::int16_t index = 0;
        for (const std::string& id : ids) {
            // Pre-increment makes the first id index 1, so List({"a", "b"}) gives a at 1 and b at
            // 2. Every token in the list gets the same persistId.
            list->AddItem(std::make_shared<TestToken>(id, ++index, persistId));
        }
        return list;
    }

private:
    std::string id_;
    std::int16_t index_;
    bool persistId_;
    std::string custom_;
    std::string defaultCaption_;
    std::string defaultData_;
    std::int32_t imageWidth_ = 32;
    std::int32_t imageHeight_ = 32;
};
