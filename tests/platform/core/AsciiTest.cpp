// Names are converted and compared as ASCII whatever the locale: a Turkish one, where the C
// library's toupper('i') is no 'I', changes neither which layout a class reads nor which
// component a name finds.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <memory>
#include <string>

#include "platform/core/Ascii.h"
#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
#include "platform/core/LayoutReader.h"

namespace {

class TMainForm : public TComponent {
    DECLARE_CLASS(TMainForm, TComponent)
public:
    using TComponent::TComponent;
};

}  // namespace

DEFINE_CLASS(TMainForm)

namespace {

TEST(AsciiCase, OnlyTheTwentySixLettersChange)
{
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        EXPECT_EQ(AsciiUpper(c), lower ? char(c - 'a' + 'A') : c) << "byte " << code;
        EXPECT_EQ(AsciiLower(c), upper ? char(c - 'A' + 'a') : c) << "byte " << code;
        EXPECT_EQ(IsIdentStart(c), lower || upper || c == '_') << "byte " << code;
        // Above ASCII, bytes that differ only in the bit that is case in ASCII stay different.
        EXPECT_EQ(SameTextIgnoringCase(std::string(1, c), std::string(1, char(code ^ 0x20))), lower || upper)
            << "byte " << code;
    }
    EXPECT_EQ(AsciiUpperCase("TMainForm_1\xE9"), "TMAINFORM_1\xE9");
    EXPECT_TRUE(SameTextIgnoringCase("Edit1", "eDIT1"));
    EXPECT_FALSE(SameTextIgnoringCase("Edit1", "Edit"));
}

// Sets the C locale for the length of a test, as the toolkit does from the environment.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : FPrevious(std::setlocale(LC_ALL, nullptr))
    {
        FActive = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, FPrevious.c_str()); }
    bool Active() const { return FActive; }

private:
    std::string FPrevious;
    bool FActive = false;
};

TEST(AsciiCase, ATurkishLocaleChangesNoName)
{
    const ScopedLocale turkish("tr_TR.UTF-8");
    if (!turkish.Active()) GTEST_SKIP() << "the tr_TR.UTF-8 locale is not installed";
    ASSERT_NE(std::toupper('i'), 'I') << "this locale does not show the fault it is here for";

    std::unique_ptr<TComponent> root(new TMainForm(nullptr));
    try {
        ReadLayoutResource(root.get());
        ADD_FAILURE() << "TMainForm found a layout";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message().str(), "the layout TMAINFORM of TMainForm is not in the program");
    }
    TComponent* edit = new TComponent(root.get());
    edit->SetName("Edit1");
    EXPECT_EQ(root->FindComponent("EDIT1"), edit);
    EXPECT_EQ(root->FindComponent("edit1"), edit);
    EXPECT_TRUE(IsIdentifier("fileInfo"));
}

}  // namespace
