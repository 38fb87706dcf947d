#pragma once
// The window system asked of Qt before the application object is made. The
// screens stand at the places they are designed for, and only X11 lets a
// program place its windows: a Wayland client cannot. Where the session
// offers both (a Wayland session with XWayland), Qt would take Wayland, so
// the program asks for X11 unless the user named a platform.
#include <vector>

namespace app {

// True when the program should ask for X11: no platform named by the user
// (`qtQpaPlatform`, the value of QT_QPA_PLATFORM, null or empty, and no
// -platform or --platform with its value among the arguments as Qt reads
// them) and an X display to take (`display`, the value of DISPLAY, not null
// nor empty). `argv` is main's, the program's name first.
bool prendreX11(const char* qtQpaPlatform, const char* display, int argc, const char* const* argv);

// The arguments to make the application object with: main's, with
// "-platform xcb" after the program's name when prendreX11 says so of the
// environment and of main's arguments (the environment is left as it is, for
// the programs the program starts), then a null pointer as argv's end. They
// must outlive the application object.
std::vector<char*> argumentsQt(int argc, char** argv);

}  // namespace app
