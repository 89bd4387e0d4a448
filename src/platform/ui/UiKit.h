#pragma once
// The UI toolkit: see the headers beside this one.
