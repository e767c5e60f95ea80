/*
 * Writes files through the framework's safe writer under the program's temporary prefix,
 * translating its outcome into the store's result.
 */
#include "ui/ProgramSaves.h"

namespace ui {

store::FileSave FileSaveOf(fw::SafeWrite ending)
{
    switch (ending) {
    case fw::SafeWrite::Saved:
        return store::FileSave::Saved;
    case fw::SafeWrite::NotOpened:
        return store::FileSave::NotOpened;
    case fw::SafeWrite::WriteFailed:
        // Unlisted values also end as WriteFailed.
        break;
    }
    return store::FileSave::WriteFailed;
}

store::FileSave SaveFileSafely(const std::string& path, const std::string& bytes)
{
    return FileSaveOf(fw::WriteFileSafely(path, bytes, kSaveTemporaryPrefix));
}

}  // namespace ui
