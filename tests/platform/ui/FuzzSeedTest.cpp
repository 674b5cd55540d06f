// The seeds of the layout reader's fuzz target: each reads into the target's window, so that
// fuzzing starts from windows rather than from the error path, and one of them sets every
// property that a layout may set, on every class that the window can hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LayoutParser.h"
#include "platform/core/LayoutReader.h"

#include "FuzzWindow.h"

namespace {

const std::filesystem::path Seeds = QUORVEL_SOURCE_DIR "/fuzz/corpus/layout_reader";

struct TReadSeed {
    std::unique_ptr<TFuzzWindow> Window = std::make_unique<TFuzzWindow>(nullptr);
    TLayoutObject Layout;
};

TReadSeed Read(const std::filesystem::path& seed)
{
    TReadSeed read;
    read.Layout = ParseLayout(ReadFile(seed.string()), seed.filename().string());
    TLayoutReader(read.Window.get(), seed.filename().string()).Read(read.Layout);
    return read;
}

TEST(FuzzSeeds, EverySeedOfTheReaderReadsIntoTheWindow)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Seeds)) {
        ++seeds;
        try {
            Read(entry.path());
        } catch (const EReadError& e) {
            ADD_FAILURE() << e.Message().str();
        }
    }
    EXPECT_GT(seeds, 0);
}

// Every property of the class and its ancestors by path, nested ones as "Font.Name".
std::set<std::string> Registered(TObject* object, const std::string& prefix = "")
{
    std::set<std::string> paths;
    for (TClass cls = object->ClassType(); cls; cls = cls->ClassParent())
        for (const TPropertyInfo& info : cls->OwnProperties().All()) {
            if (info.Kind != TPropertyKind::Object) paths.insert(prefix + info.Name);
            else paths.merge(Registered(info.Get(object), prefix + info.Name + "."));
        }
    return paths;
}

void ExpectEveryPropertySet(const TLayoutObject& entry, TComponent* component, std::set<std::string>& classes)
{
    std::set<std::string> set;
    for (const TLayoutProperty& property : entry.Properties) set.insert(property.Path);
    for (const std::string& path : Registered(component))
        EXPECT_TRUE(set.count(path)) << entry.Name << " does not set " << path;
    classes.insert(entry.ClassName);
}

TEST(FuzzSeeds, OneSeedSetsEveryPropertyOfEveryClassOfTheWindow)
{
    TReadSeed read = Read(Seeds / "every-property.layout");
    std::set<std::string> classes;
    ExpectEveryPropertySet(read.Layout, read.Window.get(), classes);
    std::vector<const TLayoutObject*> pending;
    for (const TLayoutObject& child : read.Layout.Children) pending.push_back(&child);
    while (!pending.empty()) {
        const TLayoutObject* entry = pending.back();
        pending.pop_back();
        ExpectEveryPropertySet(*entry, read.Window->FindComponent(entry->Name), classes);
        for (const TLayoutObject& child : entry->Children) pending.push_back(&child);
    }
    for (TClass cls : TFuzzWindow::classid()->OwnPublished().Classes())
        EXPECT_TRUE(classes.count(AnsiString(cls->ClassName()).str())) << AnsiString(cls->ClassName()).str();
}

}  // namespace
