// The system box that tells the person of a registry write or deletion the
// store refused.
#pragma once

class TRegistry;

// After a refused write: caption registryWriteCaption (app/BoxCaptions.h), the
// system's text for the error code, "\nRes code = " and the code in decimal.
// After a refused deletion: caption registryDeleteCaption and the system's
// text. Both with the error icon and without owner window. Shows nothing when
// the store did not refuse the last write or deletion (LastError 0).
void ShowRegistryFailure(TRegistry const& reg, bool deletion);
