#pragma once
// Selects the whole text of a box each time it receives the keyboard focus, as the
// program's text and combo boxes do.
#include <QObject>

#include <functional>

class SelectAllOnFocus final : public QObject {
public:
    // Watches the widget; selectAll selects its text.
    SelectAllOnFocus(QObject& widget, std::function<void()> selectAll);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> selectAll_;
};
