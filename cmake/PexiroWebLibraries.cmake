# The browser build's libraries, from build-web/deps (scripts/build-web-deps.sh),
# under the target names the desktop build's CMake files use. The satellite
# libraries are built static only: their configs name only the "-static"
# targets and leave their own dependencies (FreeType, libpng, mbedTLS, zlib)
# for the user to provide.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
find_library(PEXIRO_MBEDCRYPTO mbedcrypto REQUIRED)
add_library(MbedTLS::MbedTLS INTERFACE IMPORTED)
set_target_properties(MbedTLS::MbedTLS PROPERTIES INTERFACE_LINK_LIBRARIES ${PEXIRO_MBEDCRYPTO})

find_package(SDL2 CONFIG REQUIRED)
foreach(_library SDL2_image SDL2_mixer SDL2_ttf)
  find_package(${_library} CONFIG REQUIRED)
  add_library(${_library}::${_library} INTERFACE IMPORTED)
  set_target_properties(${_library}::${_library} PROPERTIES
    INTERFACE_LINK_LIBRARIES ${_library}::${_library}-static)
endforeach()

# engine/platform links libzip through pkg-config on the desktop.
find_package(libzip CONFIG REQUIRED)
add_library(PkgConfig::LIBZIP INTERFACE IMPORTED)
set_target_properties(PkgConfig::LIBZIP PROPERTIES INTERFACE_LINK_LIBRARIES libzip::zip)
