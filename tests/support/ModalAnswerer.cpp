/*
 * A 5 ms timer polls for an active popup menu or modal window and hands each new one the oldest
 * queued answer. When no answer is queued, it reports a test failure and presses Esc on the window
 * instead. answered_ holds the window last handled, so it is not answered twice while it closes;
 * it is cleared when no modal is visible or when the handled window has closed or been deleted.
 * The static helpers act on a window as a user would and report a failure when the button or item
 * is missing.
 */
#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Hidden actions are left out and separators appear as "-".
std::string Describe(QWidget& modal)
{
    if (auto* menu = qobject_cast<QMenu*>(&modal)) {
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (action->isVisible()) {
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
        }
        return texts.join('|').toStdString();
    }
    return modal.windowTitle().toStdString();
}

} // namespace

ModalAnswerer::ModalAnswerer()
{
    // The timer is a member, so the connection captured with this ends when the answerer is
    // destroyed.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start(5);
}

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::Queue(Answer answer)
{
    answers_.push_back(std::move(answer));
}

void ModalAnswerer::Look()
{
    // When both exist, the popup is chosen over the modal window.
    QWidget* modal = QApplication::activePopupWidget();
    if (modal == nullptr) {
        modal = QApplication::activeModalWidget();
    }
    // Clearing answered_ here makes the next window count as new, even if it reuses the same
    // widget.
    if (modal == nullptr || !modal->isVisible()) {
        answered_ = nullptr;
        return;
    }
    if (modal == answered_) {
        return; // still closing after its answer
    }
    // A window that is not yet active is only activated on this tick; the next tick answers it.
    if (!modal->isActiveWindow()) {
        modal->activateWindow(); // the focus rules need the window active; look again then
        return;
    }
    answered_ = modal;
    seen_.push_back(Describe(*modal));
    // The QPointer becomes null if the answer deletes the window.
    const QPointer<QWidget> shown(modal);
    if (answers_.empty()) {
        ++unanswered_;
        ADD_FAILURE() << "an unexpected modal window appeared: " << seen_.back();
        PressKey(*modal, Qt::Key_Escape);
    } else {
        // Answers are given in the order they were queued.
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(*modal);
    }
    // A window closed by its answer may show again before the next look, as the next one.
    if (shown.isNull() || !shown->isVisible()) {
        answered_ = nullptr;
    }
}

void ModalAnswerer::PressKey(QWidget& widget, int key)
{
    // Keys are sent to the focused child, where dialogs handle them, and otherwise to the widget
    // itself.
    QWidget* target = widget.focusWidget() != nullptr ? widget.focusWidget() : &widget;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void ModalAnswerer::ClickButton(QWidget& modal, const QString& text)
{
    // Takes the first button whose text matches exactly, including any '&' mnemonic marker.
    for (auto* button : modal.findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString() << " on " << Describe(modal);
}

void ModalAnswerer::ChooseMenuItem(QWidget& menu, const QString& text)
{
    if (auto* popup = qobject_cast<QMenu*>(&menu)) {
        for (QAction* action : popup->actions()) {
            if (action->isVisible() && action->text() == text) {
                // Highlighting the action and pressing Return triggers it the way the keyboard
                // would; a widget that is not a QMenu falls through to the failure.
                popup->setActiveAction(action);
                PressKey(menu, Qt::Key_Return);
                return;
            }
        }
    }
    ADD_FAILURE() << "no item " << text.toStdString() << " in " << Describe(menu);
}
