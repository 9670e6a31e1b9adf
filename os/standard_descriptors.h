#pragma once
// Descriptors 0, 1 and 2 as a program finds them at start. A program started with one of them
// closed would hand that number to the first file it opens, and its console lines or error
// messages would then go into that file (a published screen): each closed one is opened on
// /dev/null first, as careful daemons do.

namespace tly {

// Call first thing in main. Where /dev/null cannot be opened, the root folder holds the
// place: writes to it fail, and nothing reaches a file.
void OpenClosedStandardDescriptors();

}  // namespace tly
