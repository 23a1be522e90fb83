// Linked into every program of an address-sanitized build. SDL_Init opens libdbus and, when
// there is no session bus, closes it again; the memory its globals still point to would then
// look leaked to LeakSanitizer, the library holding the pointers being unmapped. Kept mapped
// here, as it stays when another library links it.
#include <dlfcn.h>

namespace {

[[maybe_unused]] void* const dbus = dlopen("libdbus-1.so.3", RTLD_LAZY | RTLD_NODELETE);

}  // namespace
