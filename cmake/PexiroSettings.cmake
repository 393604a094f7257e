# Build settings of the game: everything that is fixed when the game is built.
# They are written into one generated header, <pexiro/BuildSettings.h>, offered
# by the interface library `pexiro_settings`. The defaults are placeholders for
# a desktop build; a store build sets its own values on the cmake command line.

set(PEXIRO_GAME_TITLE "Pexiro" CACHE STRING "The game's title (window and view name)")
set(PEXIRO_ARCHIVE_PASSWORD "Px4r!9Qz" CACHE STRING "Password of Resources.zip (8 printable ASCII characters)")
set(PEXIRO_HOST_CLASS_PATH "com/pexiro/game/AppActivity" CACHE STRING "Class path of the host activity")
set(PEXIRO_PACKAGE_NAME "com.pexiro.game" CACHE STRING "Application package identifier")
set(PEXIRO_ADMOB_APP_ID "desktop-ad-app-id" CACHE STRING "Ad network application identifier")
set(PEXIRO_ADMOB_BANNER_ID "desktop-ad-banner-id" CACHE STRING "Banner ad-unit identifier")
set(PEXIRO_ADMOB_INTERSTITIAL_ID "desktop-ad-interstitial-id" CACHE STRING "Interstitial ad-unit identifier")
set(PEXIRO_ADMOB_REWARD_ID "desktop-ad-reward-id" CACHE STRING "Rewarded-video ad-unit identifier")
set(PEXIRO_UNITY_ADS_ID "desktop-second-ad-network-id" CACHE STRING "Second ad network's game identifier")
set(PEXIRO_ACHIEVEMENT_STAGE1 "achievement-stage-1" CACHE STRING "Achievement identifier: stage 1 completion")
set(PEXIRO_ACHIEVEMENT_STAGE2 "achievement-stage-2" CACHE STRING "Achievement identifier: stage 2 completion")
set(PEXIRO_ACHIEVEMENT_STAGE3 "achievement-stage-3" CACHE STRING "Achievement identifier: stage 3 completion")
set(PEXIRO_ACHIEVEMENT_STAGE4 "achievement-stage-4" CACHE STRING "Achievement identifier: stage 4 completion")
set(PEXIRO_ACHIEVEMENT_ALL "achievement-all-levels" CACHE STRING "Achievement identifier: whole game completion")
set(PEXIRO_DEVELOPER_ID "Pexiro+Studio" CACHE STRING "Developer identifier of the store's developer page")
set(PEXIRO_STORE_WEB_HOST "store.example.org" CACHE STRING "Web host of the store's developer page")

string(LENGTH "${PEXIRO_ARCHIVE_PASSWORD}" _pexiro_pw_length)
if(NOT _pexiro_pw_length EQUAL 8 OR NOT PEXIRO_ARCHIVE_PASSWORD MATCHES "^[ -~]+$")
  message(FATAL_ERROR "PEXIRO_ARCHIVE_PASSWORD must be 8 printable ASCII characters")
endif()

# Escapes a value for use inside a C string literal.
function(_pexiro_c_string out value)
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(name GAME_TITLE ARCHIVE_PASSWORD HOST_CLASS_PATH PACKAGE_NAME ADMOB_APP_ID ADMOB_BANNER_ID
             ADMOB_INTERSTITIAL_ID ADMOB_REWARD_ID UNITY_ADS_ID ACHIEVEMENT_STAGE1 ACHIEVEMENT_STAGE2
             ACHIEVEMENT_STAGE3 ACHIEVEMENT_STAGE4 ACHIEVEMENT_ALL DEVELOPER_ID STORE_WEB_HOST)
  _pexiro_c_string(PEXIRO_C_${name} "${PEXIRO_${name}}")
endforeach()

set(_pexiro_settings_dir ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/../config/BuildSettings.h.in
               ${_pexiro_settings_dir}/pexiro/BuildSettings.h @ONLY)
add_library(pexiro_settings INTERFACE)
target_include_directories(pexiro_settings INTERFACE ${_pexiro_settings_dir})
