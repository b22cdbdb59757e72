/*
 * Shows items in a wrapping icon grid. Each item holds its key in its item data, while ItemWidget
 * keeps the whole texts by row and shows each one cut to the viewport's width, again on every
 * resize and font change. The texts stay matched to their rows only because items are appended
 * through AddItem alone and Clear empties both. Presses and double clicks reach the base widget
 * first, then the handlers get the key under the pointer through EventEntry::Run.
 */
#include "platform/controls/ListView.h"

#include "platform/pictures/ImageList.h"
#include "platform/runtime/EventEntry.h"
#include "platform/text/ElidedText.h"

#include <QListWidget>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace {

// Key, SelectedKey, Select and the mouse reports all read the key back from this role of the
// item's data.
constexpr int kKeyRole = Qt::UserRole;
// The room an item keeps between its text and its edges.
constexpr int kItemMargin = 4;

} // namespace

// The list widget, which tells its view of presses once it has selected what lies under
// them, and of double clicks wherever they land. It keeps each item's text whole and shows
// it cut to the width of the list, again whenever that width changes: an item is never
// wider than the list, whatever its text.
class ListView::ItemWidget final : public QListWidget {
public:
    explicit ItemWidget(QWidget* parent) : QListWidget(parent) {}

    // An empty handler leaves its event unreported.
    std::function<void(const std::string&)> pressHandler;
    std::function<void(const std::string&)> doubleClickHandler;

    void AddText(QListWidgetItem& item, const std::string& text)
    {
        // The text's slot in texts_ is its row only while the item has just been appended at the
        // end, as AddItem does.
        texts_.push_back(text);
        item.setText(Shown(text));
    }

    void ClearTexts() { texts_.clear(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QListWidget::resizeEvent(event);
        ShowTexts();
    }

    void changeEvent(QEvent* event) override
    {
        QListWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            ShowTexts();
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // The base class handles the press first, so the handler sees the selection the press
        // made.
        QListWidget::mousePressEvent(event);
        Report(pressHandler, *event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QListWidget::mouseDoubleClickEvent(event);
        Report(doubleClickHandler, *event);
    }

private:
    QString Shown(const std::string& text) const
    {
        // Example: a 200-pixel viewport with no spacing leaves 200 - 2 * (0 + 4) = 192 pixels for
        // the text.
        const int room = viewport()->width() - 2 * (spacing() + kItemMargin);
        return ElidedText::Fit(text, font(), room);
    }

    void ShowTexts()
    {
        for (int row = 0; row < count(); ++row) {
            item(row)->setText(Shown(texts_[static_cast<std::size_t>(row)]));
        }
    }

    void Report(const std::function<void(const std::string&)>& handler, const QMouseEvent& event) const
    {
        if (!handler) {
            return;
        }
        const QListWidgetItem* item = itemAt(event.position().toPoint());
        // Over empty space no item is found and the handler gets "".
        const std::string key = item != nullptr ? item->data(kKeyRole).toString().toStdString() : std::string();
        EventEntry::Run([&] { handler(key); });
    }

    // The whole text of each item, by row.
    std::vector<std::string> texts_;
};

// Delegates so that the one widget made here is both the control's widget and list_.
ListView::ListView(QWidget* parent) : ListView(new ItemWidget(parent))
{
}

ListView::ListView(ItemWidget* widget) : DialogControl(widget), list_(widget)
{
    // Icon mode flowing left to right with wrapping, laid out again on resize; items cannot be
    // dragged or edited, and at most one is selected.
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ListView::Clear()
{
    // Both are emptied so that texts added later start again at row 0.
    list_->clear();
    list_->ClearTexts();
}

void ListView::AddItem(const std::string& key, const std::string& text, const ImageList& icons)
{
    auto* item = new QListWidgetItem(list_);
    list_->AddText(*item, text);
    item->setData(kKeyRole, QString::fromStdString(key));
    // IndexOfKey gives 0 for a key the image list lacks. Each icon that is set also resets the
    // list's icon size to the image list's.
    if (const int index = icons.IndexOfKey(key); index != 0) {
        list_->setIconSize(QSize(icons.ImageWidth(), icons.ImageHeight()));
        item->setIcon(QIcon(QPixmap::fromImage(icons.Image(index))));
    }
}

int ListView::Count() const
{
    return list_->count();
}

std::string ListView::Key(int index) const
{
    // index counts from 1, so its row is index - 1.
    return list_->item(index - 1)->data(kKeyRole).toString().toStdString();
}

std::string ListView::SelectedKey() const
{
    const auto selected = list_->selectedItems();
    // With single selection the list holds at most one selected item.
    return selected.isEmpty() ? std::string() : selected.front()->data(kKeyRole).toString().toStdString();
}

void ListView::Select(const std::string& key)
{
    // When keys repeat, the first item with the key wins.
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        if (item->data(kKeyRole).toString().toStdString() == key) {
            list_->setCurrentItem(item);
            item->setSelected(true);
            list_->scrollToItem(item);
            return;
        }
    }
}

void ListView::SetPressHandler(std::function<void(const std::string& key)> handler)
{
    list_->pressHandler = std::move(handler);
}

void ListView::SetDoubleClickHandler(std::function<void(const std::string& key)> handler)
{
    list_->doubleClickHandler = std::move(handler);
}
