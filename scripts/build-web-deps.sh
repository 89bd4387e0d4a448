#!/usr/bin/env bash
# Builds the libraries of the web build as static wasm archives into
# build/web-deps/prefix: zlib, libspng, SDL2, SDL2_mixer (WAV only) and Dear
# ImGui from Debian's source packages, compiled file by file with emcc (SDL2's
# own CMake would spend minutes on feature checks under emcc), plus the
# header-only nlohmann/json and GLM of the desktop build. Each library is
# rebuilt only when its source version, flags or file list change.
# Run setup-web.sh first.
set -euo pipefail
. "$(dirname "$0")/web-env.sh"

jobs=${JOBS:-$(nproc)}
src="$web_deps/src"
cflags="-O2 -g0"
packages=(zlib libspng libsdl2 libsdl2-mixer imgui)

# The source packages come through a deb-src list of our own made from the
# system's deb lines; apt runs with its lists and cache in our folder. A
# package is fetched once: the archive is a fixed snapshot.
fetch_sources() {
  local p needed=()
  for p in "${packages[@]}"; do
    [ -s "$src/$p.version" ] && [ -d "$src/$p" ] || needed+=("$p")
  done
  ((${#needed[@]})) || return 0
  local apt="$web_deps/apt" f
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$src"
  rm -f "$apt/sources.list.d/"*
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -e "$f" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  local opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/sources.list.d"
              -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
  apt-get "${opts[@]}" -qq update
  local ver
  for p in "${needed[@]}"; do
    # Newest first; a suite whose source files are missing from the mirror
    # (the security suite's, here) leaves an older version to take.
    for ver in $(apt-cache "${opts[@]}" showsrc "$p" | sed -n 's/^Version: //p' | sort -Vru); do
      (cd "$src" && apt-get "${opts[@]}" -qq source --download-only "$p=$ver" 2>/dev/null) || continue
      rm -rf "${src:?}/$p"
      # dpkg-source cannot check the signatures (no Debian keyring here) and
      # says so; its output matters only when it fails.
      local out
      out=$(cd "$src" && dpkg-source -x --skip-patches "${p}_${ver#*:}.dsc" "$p" 2>&1) || {
        echo "$out" >&2
        return 1
      }
      echo "$ver" >"$src/$p.version"
      echo "$p $ver: fetched"
      continue 2
    done
    echo "no source package for $p could be fetched" >&2
    return 1
  done
}

# build LIB PACKAGE FLAGS FILE...: lib/libLIB.a from FILEs (paths in the
# unpacked PACKAGE), skipped when its stamp holds the same key.
build() {
  local lib=$1 pkg=$2 flags=$3
  shift 3
  local key
  key="$(cat "$src/$pkg.version") $(echo "$cflags $flags $*" | md5sum | cut -c1-16)"
  local stamp="$web_prefix/stamps/$lib"
  if [ "$(cat "$stamp" 2>/dev/null)" = "$key" ] && [ -f "$web_prefix/lib/lib$lib.a" ]; then
    return 0
  fi
  local obj="$web_deps/obj/$lib" t0=$SECONDS
  rm -rf "$obj" && mkdir -p "$obj"
  (cd "$src/$pkg" && printf '%s\n' "$@" | OBJ="$obj" FLAGS="$cflags $flags" xargs -r -P "$jobs" -n 1 sh -c '
      case "$0" in *.cpp) cc=em++ ;; *) cc=emcc ;; esac
      exec $cc $FLAGS -c "$0" -o "$OBJ/$(echo "$0" | tr / _).o"')
  rm -f "$web_prefix/lib/lib$lib.a"
  emar rcs "$web_prefix/lib/lib$lib.a" "$obj"/*.o
  echo "$key" >"$stamp"
  echo "lib$lib.a: $# files in $((SECONDS - t0)) s"
}

# files_of PACKAGE GLOB...: the files of the unpacked PACKAGE the globs name.
files_of() {
  local pkg=$1
  shift
  (cd "$src/$pkg" && eval "ls $*")
}

# pc NAME CFLAGS LIBS: a pkg-config file for the project's CMake. Archives
# are named by path: emcc reads -lSDL2_mixer as a request for its
# downloadable port.
pc() {
  printf 'Name: %s\nDescription: %s for the web build\nVersion: 0\nCflags: %s\nLibs: %s\n' \
    "$1" "$1" "$2" "$3" >"$web_prefix/lib/pkgconfig/$1.pc"
}

build_libraries() {
  local inc="$web_prefix/include" lib="$web_prefix/lib"
  mkdir -p "$inc/SDL2" "$lib/pkgconfig" "$web_prefix/stamps"

  # HAVE_UNISTD_H and HAVE_STDARG_H are what zlib's configure turns on.
  cp "$src"/zlib/{zlib.h,zconf.h} "$inc/"
  build z zlib "-DHAVE_UNISTD_H -DHAVE_STDARG_H" \
    $(files_of zlib '{adler32,compress,crc32,deflate,gz*,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c')
  pc zlib "-I$inc" "$lib/libz.a"

  # SPNG_DISABLE_OPT: the SIMD filters are x86 and ARM code.
  cp "$src/libspng/spng/spng.h" "$inc/"
  build spng libspng "-I$inc -DSPNG_DISABLE_OPT" spng/spng.c
  pc spng "-I$inc" "$lib/libspng.a $lib/libz.a"

  # SDL2's stock SDL_config.h picks SDL_config_emscripten.h: its portable
  # folders and the emscripten, dummy and generic back ends are the library.
  cp "$src"/libsdl2/include/*.h "$inc/SDL2/"
  build SDL2 libsdl2 "-Iinclude -w" $(files_of libsdl2 'src/*.c' \
    'src/{atomic,audio,cpuinfo,events,file,haptic,joystick,locale,misc,power,render,sensor,stdlib,thread,timer,video}/*.c' \
    'src/{audio,filesystem,joystick,locale,misc,power,video}/emscripten/*.c' 'src/audio/{disk,dummy}/*.c' \
    'src/{haptic,sensor}/dummy/*.c' 'src/joystick/virtual/*.c' 'src/loadso/dlopen/*.c' 'src/thread/generic/*.c' \
    'src/timer/unix/*.c' 'src/render/{opengles2,software}/*.c' 'src/video/yuv2rgb/*.c')
  # The emscripten sysroot's include/SDL holds SDL 1.2's headers: SDL2's
  # folder has to come first on every command line.
  pc sdl2 "-I$inc/SDL2" "$lib/libSDL2.a"

  # WAV only, the program's one sound format; music_wav.c reads ID3 tags
  # through mp3utils.c.
  cp "$src/libsdl2-mixer/include/SDL_mixer.h" "$inc/SDL2/"
  build SDL2_mixer libsdl2-mixer "-I$inc/SDL2 -Iinclude -Isrc -Isrc/codecs -DMUSIC_WAV -w" \
    $(files_of libsdl2-mixer 'src/*.c' 'src/codecs/{load_aiff,load_voc,mp3utils,music_wav}.c')
  pc SDL2_mixer "-I$inc/SDL2" "$lib/libSDL2_mixer.a"

  # The SDL back end is imgui_impl_sdl.cpp up to 1.88, imgui_impl_sdl2.cpp
  # after. The program draws ImGui's draw data itself: no GL back end.
  mkdir -p "$inc/imgui/backends"
  cp "$src"/imgui/{imgui.h,imconfig.h,imgui_internal.h,imstb_*.h} "$inc/imgui/"
  cp "$src"/imgui/backends/imgui_impl_sdl*.h "$inc/imgui/backends/"
  local sdl_backend
  sdl_backend=$(files_of imgui 'backends/imgui_impl_sdl2.cpp 2>/dev/null || ls backends/imgui_impl_sdl.cpp')
  build imgui imgui "-I. -I$inc/SDL2" imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp "$sdl_backend"
  pc imgui "-I$inc/imgui" "$lib/libimgui.a"

  # Header-only, the same on every target: copied from the desktop's
  # packages, away from the host's /usr/include.
  local h
  for h in nlohmann glm; do
    [ -d "$inc/$h" ] || cp -r "/usr/include/$h" "$inc/$h"
  done
  pc nlohmann_json "-I$inc" ""
  pc glm "-I$inc" ""
}

fetch_sources
build_libraries
