# Which folders each folder may include from, checked over every source file's #include "..."
# lines: cmake -DROOT=<source dir> -P Layering.cmake. Fails, naming each include that goes the
# wrong way. The game's folders, lowest first: platform, devtools (the playtest record every layer
# feeds), foundation, season, career, online, shop, plays3d, match, menus (the shell above the match
# it guides), casino, and app, the composition root. Tests, benchmarks, fuzz targets and tools run
# the composed game and may include any of it; the platform's tests only the platform. Only
# platform/physics includes Bullet's headers.

cmake_minimum_required(VERSION 3.25)

set(allowed_platform platform)
set(allowed_devtools ${allowed_platform} devtools)
set(allowed_foundation ${allowed_devtools} foundation)
set(allowed_season ${allowed_foundation} season)
set(allowed_career ${allowed_season} career)
set(allowed_online ${allowed_career} online)
set(allowed_shop ${allowed_online} shop)
set(allowed_plays3d ${allowed_shop} plays3d)
set(allowed_match ${allowed_plays3d} match)
set(allowed_menus ${allowed_match} menus)
set(allowed_casino ${allowed_menus} casino)
set(allowed_app ${allowed_casino} app)
set(allowed_game_tests ${allowed_app})
set(allowed_tools ${allowed_app} tools)
set(allowed_bench ${allowed_app} bench)
set(allowed_fuzz ${allowed_app} fuzz)

set(checked_folders platform devtools foundation season career online shop plays3d match menus casino app tools
                    bench fuzz)

if(NOT ROOT)
  message(FATAL_ERROR "pass -DROOT=<source dir>")
endif()

set(wrong_way "")
foreach(folder IN LISTS checked_folders)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${ROOT}" "${source}")
    set(allowed ${allowed_${folder}})
    if(relative MATCHES "/tests/" AND NOT folder STREQUAL "platform")
      set(allowed ${allowed_game_tests} ${folder})
    endif()
    # Bullet stays behind the physics layer's own components.
    if(NOT relative MATCHES "^platform/physics/")
      file(STRINGS "${source}" bullet REGEX "^[ \t]*#[ \t]*include[ \t]*<(bt[A-Za-z]|Bullet|LinearMath/)")
      foreach(line IN LISTS bullet)
        string(APPEND wrong_way "\n  ${relative} includes Bullet (${line}); only platform/physics may")
      endforeach()
    endif()
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      string(REGEX REPLACE "/.*" "" top "${included}")
      if(NOT top IN_LIST allowed)
        list(JOIN allowed ", " allowed_text)
        string(APPEND wrong_way "\n  ${relative} includes ${included}; it may include only ${allowed_text}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong_way)
  message(FATAL_ERROR "Includes that go the wrong way:${wrong_way}")
endif()
