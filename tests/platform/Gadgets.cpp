/*
 * Components that note each destruction, by name and by what Destroying() gave, in one
 * process-wide list, which tests clear before reading it.
 */
#include "Gadgets.h"

DEFINE_CLASS(TCounted)
DEFINE_CLASS(TCountedChild)

TCounted::~TCounted()
{
    Deaths().push_back({Name(), Destroying()});
    delete AlsoDestroy;
}

std::vector<TCounted::Death>& TCounted::Deaths()
{
    static std::vector<Death> deaths;
    return deaths;
}

TCounted* MakeCounted(TComponent* owner, const AnsiString& name)
{
    TCounted* counted = CreateComponent<TCounted>(owner);
    counted->SetName(name);
    return counted;
}
