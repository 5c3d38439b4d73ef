/*
 * Checks that KeepFilesSafe leaves Qt's own file dialog unable to delete or rename a folder, in
 * both open and save mode, while a save dialog can still make a new folder. Each parametrised test
 * gets a temporary folder holding keep/result.csv and a non-native dialog showing that folder. A
 * timer clicks Yes in any modal question, so a dialog that was able to delete would really delete.
 */
#include "Patience.h"
#include "SystemDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Qt's own dialog over a temporary folder holding the folder "keep" with a file in it, shown
// without blocking so that the test can press its keys and trigger its actions.
class FileDialogSafety : public ::testing::TestWithParam<QFileDialog::AcceptMode> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(dir.path()).mkdir("keep"));
        QFile inside(dir.filePath("keep/result.csv"));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("1,250\n");
        inside.close();
        // Only Qt's own dialog has the list view, model, buttons and named actions that the tests
        // reach through findChild.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(GetParam());
        dialog.setDirectory(dir.path());
        KeepFilesSafe(dialog);
        dialog.show();
        // A dialog that does delete asks first: the question is answered yes, as the user
        // who lost a folder did.
        QObject::connect(&answerYes, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                    yes->click();
        });
        // Fires every 10 ms for the fixture's whole life, so a question raised during the test is
        // answered while events are processed.
        answerYes.start(10);
    }
    // The view's row for "keep", once the model has read the folder.
    QModelIndex Keep() {
        auto* model = dialog.findChild<QFileSystemModel*>();
        if (!model)
            return {};
        QModelIndex index;
        // The file system model reads folders in the background, so the row is polled until it is
        // valid or the wait runs out; an invalid index means it never appeared.
        const bool listed = QTest::qWaitFor(
            [&] {
                index = model->index(dir.filePath("keep"));
                return index.isValid();
            },
            Patience::GenerousMs);
        return listed ? index : QModelIndex();
    }

    QTemporaryDir dir;
    QFileDialog dialog;
    QTimer answerYes;
};

TEST_P(FileDialogSafety, NeitherDeleteNorRenameTouchesAFolder) {
    auto* view = dialog.findChild<QAbstractItemView*>("listView");
    ASSERT_NE(view, nullptr);
    const QModelIndex keep = Keep();
    ASSERT_TRUE(keep.isValid());
    auto* model = dialog.findChild<QFileSystemModel*>();
    // The model's index is valid on the view only when the view shows that model directly;
    // otherwise it stays invalid and the assert below stops the test.
    const QModelIndex shown = view->model() == model ? keep : QModelIndex();
    view->setFocus();
    ASSERT_TRUE(shown.isValid());
    view->setCurrentIndex(shown);
    view->selectionModel()->select(shown,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Every way in is tried: the Delete key, the dialog's delete and rename actions where they
    // exist, and F2 for editing in place.
    QTest::keyClick(view, Qt::Key_Delete);
    for (const char* name : {"qt_delete_action", "qt_rename_action"})
        if (auto* action = dialog.findChild<QAction*>(name))
            action->trigger();
    QTest::keyClick(view, Qt::Key_F2);
    QApplication::processEvents();
    // The file inside survives, the row cannot be edited and the whole model reports read-only.
    EXPECT_TRUE(QFile::exists(dir.filePath("keep/result.csv")));
    EXPECT_FALSE(model->flags(keep) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->isReadOnly());
    dialog.close();
}

TEST(FileDialogSafetySave, KeepsNewFolder) {
    QTemporaryDir dir;
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDirectory(dir.path());
    KeepFilesSafe(dialog);
    dialog.show();
    auto* newFolder = dialog.findChild<QAbstractButton*>("newFolderButton");
    ASSERT_NE(newFolder, nullptr);
    // Protecting files must not disable making folders in save mode; one click leaves exactly one
    // subfolder.
    EXPECT_TRUE(newFolder->isEnabled());
    newFolder->click();
    QApplication::processEvents();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    dialog.close();
}

INSTANTIATE_TEST_SUITE_P(OpenAndSave, FileDialogSafety,
                         ::testing::Values(QFileDialog::AcceptOpen, QFileDialog::AcceptSave));

} // namespace
