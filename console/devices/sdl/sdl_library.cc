// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/devices/sdl/sdl_library.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace zorvan {
namespace {

// Defines the SDL functions the program calls, each passing its arguments to the real one in a
// library opened at run time, so that callers need not be linked against SDL2. The first call of a
// function looks up its address through Symbol, which has Loaded open the library if nothing has
// yet; later calls use the address kept. Where the library or the function is absent, the caller
// gets the failure value given in the macro's last argument, and does nothing for a void function.
// SDL_GetError and SDL_getenv are written out because their fallbacks are more than a constant.
struct Library {
  // Null when the load failed, and error then says why. The handle is not closed, since the
  // forwarders keep addresses inside the library for the rest of the run.
  void* handle = nullptr;
  std::string error;  // why it could not be loaded
};

// The static is set up once, even when several threads make the first call together. A failure is
// kept as well: a library installed while the program runs is not noticed until the next start.
const Library& Loaded() {
  static const Library library = [] {
    Library loaded;
    // RTLD_NOW resolves the library's function references here, so one with a missing dependency
    // fails at this point and not in the middle of a later call. RTLD_LOCAL keeps its names from
    // being used to resolve those of libraries loaded afterwards.
    loaded.handle = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (loaded.handle == nullptr) {
      // Read once into a variable, because dlerror clears the error it returns and a second call
      // would give null. The text is then copied into a string, as later dl calls may overwrite
      // it.
      const char* why = dlerror();
      loaded.error = std::string("SDL2 cannot be loaded (apt-get install libsdl2-2.0-0): ") +
                     (why != nullptr ? why : kSdlLibrary);
    }
    return loaded;
  }();
  return library;
}

// Null has two causes, a library that did not load and a library without that function; the
// forwarders treat both alike, and SDL_GetError tells them apart.
void* Symbol(const char* name) {
  const Library& library = Loaded();
  // The search must go through the handle: a search of the whole program by the same name could
  // find the forwarder defined here, which would then call itself.
  return library.handle != nullptr ? dlsym(library.handle, name) : nullptr;
}

}  // namespace
}  // namespace zorvan

// Each function as SDL.h declares it, calling the library's own; without it, SDL's failure.
// The return type and the parameter list cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZORVAN_SDL_FORWARD(ret, name, params, args, failure)                \
  extern "C" DECLSPEC ret SDLCALL name params {                             \
    using Real = ret(SDLCALL*) params;                                      \
    static const Real real = reinterpret_cast<Real>(zorvan::Symbol(#name)); \
    if (real == nullptr) return failure;                                    \
    return real args;                                                       \
  }
// NOLINTEND(bugprone-macro-parentheses)

ZORVAN_SDL_FORWARD(void, SDL_ClearError, (void), (), void())
ZORVAN_SDL_FORWARD(void, SDL_LogSetOutputFunction, (SDL_LogOutputFunction callback, void* userdata),
                   (callback, userdata), void())
ZORVAN_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev), void())
ZORVAN_SDL_FORWARD(SDL_Renderer*, SDL_CreateRenderer,
                   (SDL_Window * window, int index, Uint32 flags), (window, index, flags), nullptr)
ZORVAN_SDL_FORWARD(SDL_Texture*, SDL_CreateTexture,
                   (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
                   (renderer, format, access, w, h), nullptr)
ZORVAN_SDL_FORWARD(SDL_Window*, SDL_CreateWindow,
                   (const char* title, int x, int y, int w, int h, Uint32 flags),
                   (title, x, y, w, h, flags), nullptr)
ZORVAN_SDL_FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
                   (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
                   (pixels, width, height, depth, pitch, format), nullptr)
ZORVAN_SDL_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer), void())
ZORVAN_SDL_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture), void())
ZORVAN_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window), void())
ZORVAN_SDL_FORWARD(void, SDL_FreeSurface, (SDL_Surface * surface), (surface), void())
ZORVAN_SDL_FORWARD(void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)
ZORVAN_SDL_FORWARD(int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode* mode),
                   (displayIndex, mode), -1)
ZORVAN_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)
ZORVAN_SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect),
                   (displayIndex, rect), -1)
ZORVAN_SDL_FORWARD(const char*, SDL_GetHint, (const char* name), (name), nullptr)
ZORVAN_SDL_FORWARD(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info),
                   (renderer, info), -1)
ZORVAN_SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h),
                   (renderer, w, h), -1)
ZORVAN_SDL_FORWARD(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window), -1)
ZORVAN_SDL_FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window), 0)
ZORVAN_SDL_FORWARD(int, SDL_Init, (Uint32 flags), (flags), -1)
ZORVAN_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
ZORVAN_SDL_FORWARD(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev), void())
ZORVAN_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
                   (const char* device, int iscapture, const SDL_AudioSpec* desired,
                    SDL_AudioSpec* obtained, int allowed_changes),
                   (device, iscapture, desired, obtained, allowed_changes), 0)
ZORVAN_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on),
                   (dev, pause_on), void())
ZORVAN_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
ZORVAN_SDL_FORWARD(void, SDL_Quit, (void), (), void())
ZORVAN_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
ZORVAN_SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), -1)
ZORVAN_SDL_FORWARD(int, SDL_RenderCopy,
                   (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
                    const SDL_Rect* dstrect),
                   (renderer, texture, srcrect, dstrect), -1)
ZORVAN_SDL_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer), void())
ZORVAN_SDL_FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value),
                   SDL_FALSE)
ZORVAN_SDL_FORWARD(int, SDL_SetRenderDrawColor,
                   (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
                   (renderer, r, g, b, a), -1)
ZORVAN_SDL_FORWARD(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode mode),
                   (texture, mode), -1)
ZORVAN_SDL_FORWARD(void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon),
                   (window, icon), void())
ZORVAN_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags),
                   (window, flags), -1)
ZORVAN_SDL_FORWARD(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h),
                   (window, min_w, min_h), void())
ZORVAN_SDL_FORWARD(void, SDL_ShowWindow, (SDL_Window * window), (window), void())
ZORVAN_SDL_FORWARD(void, SDL_StartTextInput, (void), (), void())
ZORVAN_SDL_FORWARD(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev), void())
ZORVAN_SDL_FORWARD(int, SDL_UpdateTexture,
                   (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
                   (texture, rect, pixels, pitch), -1)
ZORVAN_SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)
ZORVAN_SDL_FORWARD(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)

extern "C" DECLSPEC const char* SDLCALL SDL_GetError(void) {
  using Real = const char*(SDLCALL*)(void);
  static const Real real = reinterpret_cast<Real>(zorvan::Symbol("SDL_GetError"));
  // This keeps the usual SDL pattern working without the library: SDL_Init returns -1, and the
  // caller that then asks for the error gets the reason the load failed. An empty reason means the
  // library did load but has no such function.
  if (real == nullptr) {
    const std::string& why = zorvan::Loaded().error;
    // The pointer stays good after the return because the string belongs to the static in Loaded,
    // not to this call. The caller must not free it.
    return why.empty() ? "SDL2 lacks SDL_GetError" : why.c_str();
  }
  return real();
}

// Falls back on the C library instead of a failure value, so that a variable set in the
// environment is still found when SDL2 is absent. Null then means what it does for getenv: the
// variable is not set.
extern "C" DECLSPEC char* SDLCALL SDL_getenv(const char* name) {
  using Real = char*(SDLCALL*)(const char*);
  static const Real real = reinterpret_cast<Real>(zorvan::Symbol("SDL_getenv"));
  return real != nullptr ? real(name) : std::getenv(name);
}
