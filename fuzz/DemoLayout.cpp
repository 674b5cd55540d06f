/*
 * Compiles a layout's text and creates the events window from the result.
 */
#include "DemoLayout.h"

#include <string>
#include <vector>

#include "platform/core/Ascii.h"

#include "shell/MainForm.h"
#include "tools/LayoutCompilation.h"
#include "tools/ResourceBundle.h"

std::unique_ptr<TComponent> ReadDemoLayout(std::string_view source)
{
    static const std::vector<std::string> embeds = {QUORVEL_GENERATED_DIR "/flask.ico"};
    const std::string compiled = CompileLayout(std::string(source), DemoLayoutName, embeds);
    // Must exist before Create, which reads the layout as it makes the window; the resource's name
    // is the class name in capitals.
    const TResourceBundle layout(AsciiUpperCase(AnsiString(TForm1Class.Class()->ClassName()).str()), compiled);
    return std::unique_ptr<TComponent>(TForm1Class.Class()->Create(nullptr));
}
