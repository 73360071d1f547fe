// The system box of a refused registry write or deletion.
#include "app/RegistryBox.h"

#include "app/BoxCaptions.h"
#include "core/astring.h"
#include "core/platform.h"
#include "core/registry.h"

void ShowRegistryFailure(TRegistry const& reg, bool deletion)
{
    long code = reg.LastError();
    if (code == 0)
        return;
    XString text = reg.LastErrorText();
    // Only a write adds the number: code 5 appends "\nRes code = 5" to the system's text, while a
    // deletion shows that text alone.
    if (!deletion)
        text = text + "\nRes code = " + IntToStr(static_cast<int>(code));
    platform::messageBox(text.c_str(), deletion ? registryDeleteCaption : registryWriteCaption,
                         platform::mbOk | platform::mbIconError);
}
