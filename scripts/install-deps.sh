#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quendral need; a no-op when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libsdl2-dev xvfb
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
  # Fast Infoset interoperability tests run an independent Java implementation as a peer.
  libfastinfoset-java default-jre-headless default-jdk-headless
  # XML text tests and the text benchmark check the reader and writer against libxml2's xmllint.
  libxml2-utils
  # Sound: the sound device on OpenAL Soft, Ogg Vorbis decoding; oggdec and oggenc check and make the
  # sample game's sounds.
  libopenal-dev libvorbis-dev vorbis-tools
  # The launcher's updater: HTTP and HTTPS through libcurl, update manifests signed with Ed25519
  # checked through libsodium.
  libcurl4-openssl-dev libsodium-dev
  # The graphics device draws with OpenGL 3.3 core through libepoxy; its tests draw under Xvfb with
  # Mesa's software rasteriser.
  libepoxy-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  # The XML text benchmark times libxml2's and pugixml's tree readers in the same program as ours.
  libxml2-dev libpugixml-dev
  # Input tests send real key and mouse events to the game's window under Xvfb; the window tests
  # read its icon property with xprop.
  xdotool x11-utils
  # The launcher's window draws its text through FreeType in the font the game ships (DejaVu Sans);
  # its tests click it on a virtual display with xdotool (above).
  libfreetype-dev fonts-dejavu-core
  # Image files: JPEG through libjpeg-turbo, BMP and TGA through stb_image (header-only; PNG goes
  # through libpng above); video textures play Ogg Theora through libogg and libtheora.
  libjpeg62-turbo-dev libstb-dev libogg-dev libtheora-dev
  # The camera's matrix tests check our own matrix and vector code against glm (tests only).
  libglm-dev
  # Shader programs: HLSL through glslang's HLSL front end (with SPIRV-Tools' optimiser) to SPIR-V,
  # SPIR-V to GLSL through SPIRV-Cross's C library, D3D9 assembly through MojoShader.
  glslang-dev spirv-tools libspirv-cross-c-shared-dev libmojoshader-dev
  # The brigades' supply sharing solves its linear system with ALGLIB's LU decomposition.
  libalglib-dev
  # The path finder's triangulation tests and benchmark check it against qhull's qdelaunay.
  qhull-bin
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
