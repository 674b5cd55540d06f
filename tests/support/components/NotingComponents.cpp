#include "support/components/NotingComponents.h"

DEFINE_CLASS(TCounted)
DEFINE_CLASS(TCountedChild)

TCounted::~TCounted()
{
    // Whatever way it goes, it is marked as being destroyed and owns nothing any more.
    if (!Destroying() || ComponentCount() != 0) Deaths().push_back({"(" + Name() + " was not ready)", false});
    Deaths().push_back({Name(), Owner() && Owner()->Destroying()});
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
