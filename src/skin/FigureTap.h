#pragma once
// The tap rule both figures share: a tap over UI is ignored; otherwise the
// registered handler gets the skin id, or the log gets
// "Clicked is not registered".

#include <functional>

namespace dl {

struct Services;

// True when the pointer is over a UI element, asked two ways: the UI event
// system's own pointer test, and a raycast of the pointer position against
// every UI element that takes pointer events.
bool PointerOverUi(const Services& services);
bool RaycastHitsUi(const Services& services);

void HandleFigureTap(const Services& services, const std::function<void(int)>& handler, int skinId);

}  // namespace dl
