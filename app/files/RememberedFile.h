#pragma once

#include "FileDialogs.h"

#include <QString>
#include <optional>
#include <vector>

// A file the user picks again and again (the results, a picture, the sessions): the dialog
// starts at the file picked last, or at a name in the documents folder the first time.
class RememberedFile {
public:
    enum class Purpose { Save, Open };

    // Asks through `dialogs`; a picked file is remembered for the next question.
    std::optional<platform::FileAnswer> Ask(platform::FileDialogs& dialogs, Purpose purpose,
                                            const QString& title, const QString& firstName,
                                            std::vector<platform::FileType> types);
    QString Path() const { return path_; }

private:
    QString path_;
};
