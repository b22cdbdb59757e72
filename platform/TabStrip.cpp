/*
 * A tab strip inside a container widget. Each tab carries the caller's key as tab data and is
 * found by key or by 1-based position. Bar wraps QTabBar: it passes user presses to handlers
 * through EventEntry::Run, asks the before-select handler first and reports each selection to the
 * select handler. Changes the strip makes itself run inside Quietly, so Qt's currentChanged from
 * an insert or removal is not reported. Highlighted keys are kept in a set and painted in the
 * palette's highlight colour.
 */
#include "platform/TabStrip.h"

#include "platform/ElidedText.h"
#include "platform/EventEntry.h"
#include "platform/WindowsFont.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QTabBar>
#include <QWidget>

#include <set>

class TabStrip::Bar final : public QTabBar {
public:
    explicit Bar(QWidget* parent) : QTabBar(parent)
    {
        // With no focus, and with key and wheel events ignored below, only a mouse press or Select
        // changes the tab.
        setFocusPolicy(Qt::NoFocus);
        setExpanding(false);
        setDrawBase(false);
        setFont(WindowsFont("Arial Narrow", 9, true));
        QObject::connect(this, &QTabBar::currentChanged, this, [this] {
            if (quiet_ == 0) {
                Selected();
            }
        });
    }

    // Runs a change of the strip's own making without reporting a selection.
    template <class Change>
    void Quietly(const Change& change)
    {
        // A counter rather than a flag, so nested quiet changes stay quiet until the outermost one
        // ends.
        ++quiet_;
        change();
        --quiet_;
    }

    bool MaySelect()
    {
        bool allowed = false;
        // allowed starts false, so a run that never reaches the handler's answer refuses the
        // selection; with no handler, selection is allowed.
        EventEntry::Run([&] { allowed = !beforeSelect_ || beforeSelect_(); });
        return allowed;
    }

    void Selected()
    {
        if (select_) {
            EventEntry::Run(select_);
        }
    }

    void Repaint()
    {
        for (int index = 0; index < count(); ++index) {
            // Colours follow keys, not indexes, so a highlight stays with its tab when positions
            // shift.
            const bool on = highlighted_.count(tabData(index).toString().toStdString()) != 0;
            setTabTextColor(index, on ? palette().color(QPalette::Highlight) : palette().color(QPalette::WindowText));
        }
    }

    std::function<void(int, int)> press_;
    std::function<bool()> beforeSelect_;
    std::function<void()> select_;
    std::set<std::string> highlighted_;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The press handler sees every press, on a tab or off one, before any selection check.
        if (press_) {
            const QPoint at = event->position().toPoint();
            EventEntry::Run([&] { press_(at.x(), at.y()); });
        }
        const int target = tabAt(event->position().toPoint());
        // A refused press on a tab is consumed, so Qt never moves the selection; a press off the
        // tabs goes to Qt untouched.
        if (target >= 0 && !MaySelect()) {
            event->accept();
            return;
        }
        // Read before Qt handles the press, because afterwards the current index equals the target
        // in either case.
        const bool again = target >= 0 && target == currentIndex();
        QTabBar::mousePressEvent(event);
        if (again) {
            Selected(); // Qt reports no change; the caller decides whether this is one
        }
    }

    // Ignored events go on to the parent, so neither the wheel nor the keys ever switch tabs.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    int quiet_ = 0;
};

namespace {

class Box final : public QWidget {
public:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (resized_) {
            EventEntry::Run(resized_);
        }
    }

    std::function<void()> resized_;
};

} // namespace

struct TabStrip::Parts {
    // QPointer becomes null if another owner deletes the box; the bar is the box's child and goes
    // with it.
    QPointer<Box> box = new Box;
    Bar* bar = new Bar(box);
};

TabStrip::TabStrip() : parts_(std::make_unique<Parts>())
{
}

TabStrip::~TabStrip()
{
    delete parts_->box.data(); // unless the frame that took it over has deleted it already
}

TabStrip::Bar& TabStrip::Strip() const
{
    return *parts_->bar;
}

int TabStrip::Count() const
{
    return Strip().count();
}

void TabStrip::Insert(int position, const std::string& key, const std::string& caption)
{
    Strip().Quietly([&] {
        // Position 1 is Qt index 0; a position past the end appends, as insertTab does.
        const int index = Strip().insertTab(position - 1, ElidedText::OnScreen(caption, Strip().font()));
        Strip().setTabData(index, QString::fromStdString(key));
    });
    // Inserting shifts indexes, so every tab is coloured again by its key.
    Strip().Repaint();
}

bool TabStrip::Remove(const std::string& key)
{
    const int position = PositionOf(key);
    if (position == 0) {
        return false;
    }
    // If this removes the current tab, Qt's change of selection is not reported.
    Strip().Quietly([&] { Strip().removeTab(position - 1); });
    Strip().highlighted_.erase(key);
    return true;
}

void TabStrip::Clear()
{
    Strip().Quietly([&] {
        while (Strip().count() > 0) {
            Strip().removeTab(Strip().count() - 1);
        }
    });
    Strip().highlighted_.clear();
}

int TabStrip::PositionOf(const std::string& key) const
{
    // Searches the tabs in order and returns the first tab whose key matches, 1-based, or 0 when
    // none does.
    const QString wanted = QString::fromStdString(key);
    for (int index = 0; index < Strip().count(); ++index) {
        if (Strip().tabData(index).toString() == wanted) {
            return index + 1;
        }
    }
    return 0;
}

std::string TabStrip::KeyAt(int position) const
{
    return Strip().tabData(position - 1).toString().toStdString();
}

std::string TabStrip::Caption(const std::string& key) const
{
    const int position = PositionOf(key);
    // Returns the text the tab holds, which is the caption after ElidedText::OnScreen and not
    // necessarily the caption that was set.
    return position == 0 ? std::string() : Strip().tabText(position - 1).toStdString();
}

void TabStrip::SetCaption(const std::string& key, const std::string& caption)
{
    if (const int position = PositionOf(key); position != 0) {
        // An unknown key changes nothing.
        Strip().setTabText(position - 1, ElidedText::OnScreen(caption, Strip().font()));
    }
}

TabStrip::Rect TabStrip::TabRect(int position) const
{
    const QRect area = Strip().tabRect(position - 1);
    return {area.left(), area.top(), area.width(), area.height()};
}

std::string TabStrip::SelectedKey() const
{
    const int index = Strip().currentIndex();
    return index < 0 ? std::string() : Strip().tabData(index).toString().toStdString();
}

void TabStrip::Select(const std::string& key)
{
    const int position = PositionOf(key);
    // A refusal by the before-select handler leaves the selection as it is, the same as a refused
    // press.
    if (position == 0 || !Strip().MaySelect()) {
        return;
    }
    // setCurrentIndex does not signal for the tab already current, so reselecting reports a
    // selection directly; otherwise the currentChanged connection reports it.
    if (Strip().currentIndex() == position - 1) {
        Strip().Selected();
    } else {
        Strip().setCurrentIndex(position - 1);
    }
}

bool TabStrip::Highlighted(const std::string& key) const
{
    return Strip().highlighted_.count(key) != 0;
}

void TabStrip::SetHighlighted(const std::string& key, bool highlighted)
{
    // Only a key that has a tab can be highlighted; any other key, or false, is removed from the
    // set.
    if (highlighted && PositionOf(key) != 0) {
        Strip().highlighted_.insert(key);
    } else {
        Strip().highlighted_.erase(key);
    }
    Strip().Repaint();
}

QWidget* TabStrip::Container() const
{
    return parts_->box.data();
}

int TabStrip::ContainerHeight() const
{
    return parts_->box->height();
}

void TabStrip::SetContainerHeight(int height)
{
    // A fixed height stops layouts from stretching or shrinking the container.
    parts_->box->setFixedHeight(height);
}

int TabStrip::ContainerWidth() const
{
    return parts_->box->width();
}

bool TabStrip::ContainerVisible() const
{
    // isHidden reports the container's own setting, so this stays true while a parent window is
    // hidden.
    return !parts_->box->isHidden();
}

void TabStrip::SetContainerVisible(bool visible)
{
    parts_->box->setVisible(visible);
}

void TabStrip::PlaceStrip(const Rect& place)
{
    // The box has no layout for the bar, so the bar's place is set directly in the box's
    // coordinates.
    Strip().setGeometry(place.left, place.top, place.width, place.height);
}

TabStrip::Rect TabStrip::StripPlace() const
{
    const QRect place = Strip().geometry();
    return {place.left(), place.top(), place.width(), place.height()};
}

// Each setter replaces the previous handler; an empty function turns its event off, because every
// call site checks for one.
void TabStrip::SetPressHandler(std::function<void(int x, int y)> handler)
{
    Strip().press_ = std::move(handler);
}

void TabStrip::SetBeforeSelectHandler(std::function<bool()> handler)
{
    Strip().beforeSelect_ = std::move(handler);
}

void TabStrip::SetSelectHandler(std::function<void()> handler)
{
    Strip().select_ = std::move(handler);
}

void TabStrip::SetContainerResizeHandler(std::function<void()> handler)
{
    parts_->box->resized_ = std::move(handler);
}
