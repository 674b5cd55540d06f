/*
 * Replaces each <@name> in a layout's source with the bytes of the named file, written as hex.
 * CompileLayout has the parser collect the embeddings, then copies the text between them and puts
 * Embedded's result in place of each. TCompile carries the text, its name and the files to the
 * helpers, so that each fault they find is raised with the layout's name and a position in its
 * source.
 */
#include "tools/LayoutCompilation.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"
#include "platform/core/Utf8.h"

namespace {

struct TCompile {
    std::string Text;
    AnsiString Name;  // of the source, as messages name it
    std::vector<std::string> Files;
};

// The bytes as binary data on one line, so that the lines after it stay where they were.
std::string HexData(const std::string& bytes)
{
    std::string hex = "<";
    // The cast keeps a byte above 127 from becoming negative where char is signed. Bytes 1 and 32
    // give <0120>, an empty file gives <>.
    for (char byte : bytes) hex += Hex(static_cast<unsigned char>(byte), 2);
    return hex + ">";
}

// Compares only the last part of each path, so "res/flask.ico" answers to "flask.ico"; the first
// match wins. The pointer leads into compile.Files and lives as long as that does.
const std::string* FileNamed(const TCompile& compile, const std::string& name)
{
    auto found = std::find_if(compile.Files.begin(), compile.Files.end(),
                              [&](const std::string& file) { return std::filesystem::path(file).filename() == name; });
    return found == compile.Files.end() ? nullptr : &*found;
}

std::string FileList(const TCompile& compile)
{
    std::string list;
    for (const std::string& file : compile.Files)
        list += (list.empty() ? "" : ", ") + std::filesystem::path(file).filename().string();
    return list.empty() ? "none" : list;
}

[[noreturn]] void Fail(const TCompile& compile, TLayoutPosition where, const AnsiString& fault)
{
    RaiseReadError("layout " + compile.Name, where, fault);
}

// Only blanks and a comment may follow an embedding on its line: whatever else stood there would
// move to another column.
void CheckLineEnd(const TCompile& compile, const TLayoutEmbedding& embedding)
{
    const std::size_t end = compile.Text.find_first_not_of(" \t", embedding.End);
    if (end == std::string::npos || compile.Text[end] == '\n' || compile.Text[end] == '\r' || compile.Text[end] == '#')
        return;
    // Columns count characters, not bytes, so UTF-8 continuation bytes are left out. With <@a.ico>
    // at column 10, one blank and then an x, 9 characters are counted and the fault is at column
    // 19.
    const auto characters =
        std::count_if(compile.Text.begin() + std::ptrdiff_t(embedding.Begin),
                      compile.Text.begin() + std::ptrdiff_t(end), [](char c) { return !IsUtf8Continuation(c); });
    const int column = embedding.Where.Column + int(characters);
    Fail(compile, {embedding.Where.Line, column},
         "only a comment may follow <@" + ShownText(embedding.Name) + "> on its line");
}

std::string Embedded(const TCompile& compile, const TLayoutEmbedding& embedding)
{
    CheckLineEnd(compile, embedding);
    const std::string* file = FileNamed(compile, embedding.Name);
    if (!file)
        Fail(compile, embedding.Where,
             "<@" + ShownText(embedding.Name) + "> names no file that the build embeds in this layout (" +
                 AnsiString(FileList(compile)) + ")");
    try {
        return HexData(ReadFile(*file));
    } catch (const EReadError& e) {
        // Raised again at the embedding's place, so that the message leads to the layout line that
        // asked for the file.
        Fail(compile, embedding.Where, e.Message());
    }
}

}  // namespace

std::string CompileLayout(const std::string& text, const AnsiString& name, const std::vector<std::string>& files)
{
    const TCompile compile{text, name, files};
    std::vector<TLayoutEmbedding> embeddings;
    // The offsets in the embeddings refer to compile.Text, the same string that is cut up below.
    ParseLayoutSource(compile.Text, compile.Name, embeddings);
    std::string out = SourceLine(compile.Name);
    std::size_t at = 0;
    for (const TLayoutEmbedding& embedding : embeddings) {
        // Here at is the first byte not yet copied, so the embeddings must come in source order
        // without overlap. In "Icon = <@a.ico>" bytes 0 to 6 are copied, the hex follows, and at
        // becomes 15.
        out += compile.Text.substr(at, embedding.Begin - at) + Embedded(compile, embedding);
        at = embedding.End;
    }
    // Copies what follows the last embedding, or the whole source when there is none.
    return out + compile.Text.substr(at);
}
