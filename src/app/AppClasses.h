#pragma once
// Every component class the program's scenes may name: the platform's and
// the UI toolkit's (marked as platform classes), then the app's.

namespace dl {

class ComponentRegistry;
void RegisterAppClasses(ComponentRegistry& registry);

}  // namespace dl
