/*
 * Puts a save or open question to the given dialogs, starting at the path kept from the last pick,
 * and keeps the newly picked path.
 */
#include "RememberedFile.h"

#include "SafeFile.h"

std::optional<platform::FileAnswer> RememberedFile::Ask(platform::FileDialogs& dialogs,
                                                        Purpose purpose, const QString& title,
                                                        const QString& firstName,
                                                        std::vector<platform::FileType> types) {
    // The documents-folder name is used only while no file has been picked yet.
    if (path_.isEmpty())
        path_ = DocumentsFile(firstName);
    const platform::FileQuestion question{title, path_, std::move(types)};
    auto answer =
        purpose == Purpose::Save ? dialogs.AskSaveFile(question) : dialogs.AskOpenFile(question);
    // A cancelled dialog keeps the previous path.
    if (answer)
        path_ = answer->path;
    return answer;
}
