// The real Qt dialog, driven from a timer while it runs modally on the offscreen platform.
#include "platform/dialogs/QtFileDialog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// How long a folder may take to be read on a slow, loaded machine.
constexpr int kLoadTimeout = 60000;

// Runs the check on the dialog once it is shown, then lets the user's choice happen.
void WhenShown(const std::function<void(QFileDialog&)>& user)
{
    // A zero-delay single shot runs on the next turn of the event loop, which is inside the modal
    // loop that Show starts, so the dialog is by then the active modal widget; ASSERT_NE here
    // returns only from this lambda.
    QTimer::singleShot(0, [user] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        user(*dialog);
    });
}

} // namespace

TEST(QtFileDialogTest, SaveSelectsTheRequestedEntryAndAddsTheDefaultExtension)
{
    const TempDir folder;
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    // Descriptions and masks alternate between bars; the doubled spaces in the descriptions check
    // that the list shows them collapsed to one.
    request.filter = "Zentavo Game Files  (*.qxf)|*.qxf|Other  Files|*.x";
    // filterIndex counts from 1, so 2 picks the second pair, "Other  Files" with the mask *.x.
    request.filterIndex = 2;
    request.defaultExtension = "qxf";
    request.initialDir = folder.Path();
    request.fileName = "Turn 12";
    bool ownDialog = false;
    QString selected;
    WhenShown([&](QFileDialog& dialog) {
        // Expected to be Qt's own widget dialog, not the platform's native one, so that its
        // widgets can be read.
        ownDialog = dialog.testOption(QFileDialog::DontUseNativeDialog);
        selected = dialog.selectedNameFilter();
        static_cast<QDialog&>(dialog).accept(); // as the OK button does
    });
    const auto answer = QtFileDialog().Show(request);
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(ownDialog);
    EXPECT_EQ(selected.toStdString(), "Other Files") << "the description as the list shows it";
    EXPECT_EQ(answer->filterIndex, 2);
    // The name "Turn 12" has no extension, so the default "qxf" is added even though the chosen
    // filter's mask is *.x.
    EXPECT_EQ(answer->path, folder.Path() + "Turn 12.qxf");
}

TEST(QtFileDialogTest, OpenMatchesMasksWithoutRegardToCaseAndKeepsThePathAsChosen)
{
    const TempDir folder;
    folder.WriteFile("TURN 12.QXF", "x");
    FileDialogRequest request;
    // One description with two masks, separated by a semicolon.
    request.filter = "Zentavo Map Files (*.qxf, *.wbf)|*.qxf;*.wbf";
    request.initialDir = folder.Path();
    request.fileName = "TURN 12.QXF";
    bool caseSensitive = true;
    WhenShown([&](QFileDialog& dialog) {
        // Counts as case sensitive unless the dialog is Qt's own and its filter lacks
        // QDir::CaseSensitive.
        caseSensitive =
            dialog.filter().testFlag(QDir::CaseSensitive) || !dialog.testOption(QFileDialog::DontUseNativeDialog);
        static_cast<QDialog&>(dialog).accept();
    });
    const auto answer = QtFileDialog().Show(request);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(caseSensitive);
    // The path keeps the chosen name's upper case and its own extension; nothing is added.
    EXPECT_EQ(answer->path, folder.Path() + "TURN 12.QXF");
    // With a single filter in the request, the answer reports index 1.
    EXPECT_EQ(answer->filterIndex, 1);
}

TEST(QtFileDialogTest, CancelGivesNoChoice)
{
    FileDialogRequest request;
    request.filter = "All|*.*";
    // reject is the Cancel path, and Show then returns an empty optional.
    WhenShown([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(QtFileDialog().Show(request).has_value());
}

TEST(QtFileDialogTest, TheTypeListShowsEachDescriptionOnceAndTheColumnsFitWhatTheyShow)
{
    const TempDir folder;
    folder.WriteFile("The long name of a saved game, turn 12 of the campaign in the north.qxf", "x");
    FileDialogRequest request;
    request.filter = "Zentavo Game Files (*.qxf)|*.qxf|All Files|*.*";
    request.initialDir = folder.Path();
    QStringList types;
    bool fitted = false;
    WhenShown([&](QFileDialog& dialog) {
        // The type list is found by the object name that Qt's own dialog gives it.
        const auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
        for (int index = 0; combo != nullptr && index < combo->count(); ++index) {
            types << combo->itemText(index);
        }
        auto* list = dialog.findChild<QTreeView*>();
        // qWaitFor keeps events running while the folder is read; the widths are compared only
        // once the one file is a row, since widths taken over an empty list would pass too early.
        fitted = list != nullptr && QTest::qWaitFor([list] {
                     const QAbstractItemView& view = *list; // where the width hint is public
                     const int rows = list->model()->rowCount(list->rootIndex());
                     return rows == 1 && list->columnWidth(0) >= view.sizeHintForColumn(0) &&
                            list->columnWidth(1) >= view.sizeHintForColumn(1);
                 });
        dialog.reject();
    });
    EXPECT_FALSE(QtFileDialog().Show(request).has_value());
    // The first description already names its mask and is not given it twice; the second shows
    // without a mask.
    EXPECT_EQ(types, (QStringList{"Zentavo Game Files (*.qxf)", "All Files"}));
    EXPECT_TRUE(fitted) << "the name and size columns are as wide as their contents";
}

TEST(QtFileDialogTest, TheColumnsFitAFolderThatWasReadBeforeItWasEntered)
{
    const TempDir folder;
    folder.WriteFile("a.qxf", "x");
    // A long name inside a subfolder, so the name column has to widen after that folder is
    // entered.
    folder.WriteFile("later/The long name of a saved game, turn 12 of the campaign in the north.qxf", "x");
    const QString later = QString::fromStdString(folder.Path() + "later");
    FileDialogRequest request;
    request.filter = "Zentavo Game Files (*.qxf)|*.qxf";
    request.initialDir = folder.Path();
    bool fitted = false;
    WhenShown([&](QFileDialog& dialog) {
        auto* list = dialog.findChild<QTreeView*>();
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_TRUE(list != nullptr && model != nullptr);
        // The row count is part of the check, so widths measured before a folder's rows arrive do
        // not count as fitting.
        const auto fits = [list](int rows) {
            const QAbstractItemView& view = *list; // where the width hint is public
            return list->model()->rowCount(list->rootIndex()) == rows &&
                   list->columnWidth(0) >= view.sizeHintForColumn(0);
        };
        // The short names first; then the other folder is read, as the completion of its
        // typed path reads it, and entered.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fits(2); }, kLoadTimeout));
        const QModelIndex read = model->index(later);
        // fetchMore starts reading the subfolder; the wait below ends once its one file is in the
        // model, before setDirectory enters it.
        model->fetchMore(read);
        ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(read) == 1; }, kLoadTimeout));
        dialog.setDirectory(later);
        // The rows are already loaded when the folder becomes the root, so the column must widen
        // for rows that arrive before the folder is entered.
        fitted = QTest::qWaitFor([&] { return fits(1); }, kLoadTimeout);
        dialog.reject();
    });
    EXPECT_FALSE(QtFileDialog().Show(request).has_value());
    EXPECT_TRUE(fitted) << "the name column is as wide as the long name";
}

TEST(QtFileDialogTest, ReturnOnATypedNameClosesTheCompletionListWithTheDialog)
{
    const TempDir folder;
    folder.WriteFile("added.qxm", "x");
    folder.WriteFile("again.qxm", "x");
    FileDialogRequest request;
    request.filter = "Zentavo Modules (*.qxm)|*.qxm";
    request.initialDir = folder.Path();
    bool listShown = false;
    bool listOpenAfterTheDialog = true;
    WhenShown([&](QFileDialog& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name != nullptr && name->completer() != nullptr);
        QAbstractItemView* list = name->completer()->popup();
        QObject::connect(&dialog, &QDialog::finished,
                         [&listOpenAfterTheDialog, list] { listOpenAfterTheDialog = list->isVisible(); });
        dialog.activateWindow(); // the name box completes only while it has the focus
        name->setFocus();
        // If the focus never arrives, nothing is typed and listShown stays false, which fails the
        // test after Show returns.
        if (QTest::qWaitFor([name] { return name->hasFocus(); }, kLoadTimeout)) {
            QTest::keyClicks(name, "added.qxm");
            listShown = QTest::qWaitFor([list] { return list->isVisible(); }, kLoadTimeout);
        }
        // A Return typed before the list opened reaches the name box itself.
        QTest::keyClick(name, Qt::Key_Return);
        // Rejects only if the Return did not close the dialog, so that Show still returns.
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    const auto answer = QtFileDialog().Show(request);
    // Checked after Show, because a failed assertion inside the timer lambda stops only that
    // lambda.
    ASSERT_TRUE(listShown) << "no completion list under the typed name";
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->path, folder.Path() + "added.qxm");
    EXPECT_FALSE(listOpenAfterTheDialog);
}
