/*
 * Makes a uniquely named folder under the temporary folder and removes it with its contents.
 */
#include "support/desktop/SessionFolder.h"

#include <unistd.h>

#include <string>

#include "support/desktop/DesktopError.h"
#include "support/desktop/MessageText.h"

namespace desktop {

SessionFolder::SessionFolder(std::string_view prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw DesktopError(ErrnoText("cannot create " + pattern));
    FPath = pattern;
}

SessionFolder::~SessionFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

}  // namespace desktop
