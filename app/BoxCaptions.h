// The captions of the program's system message boxes, each in one place.
// Most failures (start-up, skin, fonts, saved state) are captioned
// errorCaption() (app/TCalc.h: the title and " Error!"), and a failed call of
// the system's menu service shows the system's text under the bare title
// (appTitle); the boxes below have captions of their own.
#pragma once

// The save-file dialog of a screenshot did not open.
constexpr char const* dialogErrorCaption = "Error!";
// A bitmap file did not load (no owner, OK only).
constexpr char const* bitmapErrorCaption = "Error";
// The registry refused a write ...
constexpr char const* registryWriteCaption = "Registry!";
// ... or a deletion.
constexpr char const* registryDeleteCaption = "GetLastError";
