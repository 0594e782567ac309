# The parts of the bundle that the build copies and draws itself, and the command that makes its
# folders. Every account of the machine reads the bundle whatever the builder's umask (one
# unreadable metadata file takes its dictionary away), so the command that makes a folder of it
# makes it 0755, and the one that makes a file makes it 0644; the project's own tools write theirs
# 0644 too. Included by the project (cmake/Project.cmake) and by the test that builds these parts
# under a private umask (tests/bundle/umask).

set(UYDICT_BUNDLE_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})
find_program(UYDICT_INSTALL install REQUIRED)

# uydict_bundle_folders(<variable> <bundle> [<folder>...]): the command that makes the bundle's
# own folder and the folders named (inside it), each open to all, also one that was there.
function(uydict_bundle_folders var bundle)
  set(${var} ${UYDICT_INSTALL} -d -m 0755 ${bundle} ${ARGN} PARENT_SCOPE)
endfunction()

# uydict_bundle_files(<bundle> <outputs variable>): Info.json (from Info.json.in, with
# UYDICT_BUNDLE_VERSION), Dictionaries/Proverbs.txt, the interface files and the images drawn from
# the icon theme; their paths are appended to the variable.
function(uydict_bundle_files bundle outputs_var)
  set(outputs ${${outputs_var}})
  set(src ${UYDICT_BUNDLE_SOURCE_DIR})
  set(copy ${UYDICT_INSTALL} -m 0644)

  # Copied when built, not when configured, so that a bundle folder removed by hand comes back
  # whole.
  configure_file(${src}/Info.json.in ${CMAKE_CURRENT_BINARY_DIR}/Info.json @ONLY)
  uydict_bundle_folders(folders ${bundle} ${bundle}/Dictionaries)
  add_custom_command(OUTPUT ${bundle}/Info.json ${bundle}/Dictionaries/Proverbs.txt
    COMMAND ${folders}
    COMMAND ${copy} ${CMAKE_CURRENT_BINARY_DIR}/Info.json ${bundle}/Info.json
    COMMAND ${copy} ${src}/Proverbs.txt ${bundle}/Dictionaries/Proverbs.txt
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/Info.json ${src}/Proverbs.txt
    VERBATIM)
  list(APPEND outputs ${bundle}/Info.json ${bundle}/Dictionaries/Proverbs.txt)

  # The interface files.
  file(GLOB layout_sources CONFIGURE_DEPENDS ${src}/layouts/*.json)
  uydict_bundle_folders(folders ${bundle} ${bundle}/Layouts)
  foreach(layout IN LISTS layout_sources)
    get_filename_component(name ${layout} NAME)
    add_custom_command(OUTPUT ${bundle}/Layouts/${name}
      COMMAND ${folders}
      COMMAND ${copy} ${layout} ${bundle}/Layouts/${name}
      DEPENDS ${layout}
      VERBATIM)
    list(APPEND outputs ${bundle}/Layouts/${name})
  endforeach()

  # The images drawn from the icon theme: name, icon (under scalable/), size in points, tint.
  set(UYDICT_ICON_THEME_DIR /usr/share/icons/Adwaita/scalable
      CACHE PATH "Adwaita's scalable icons (Debian's adwaita-icon-theme)")
  find_program(UYDICT_RSVG_CONVERT rsvg-convert)
  if(NOT UYDICT_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert is missing: install librsvg2-bin (deps/bundle.txt; ./uydict setup)")
  endif()
  set(icons
    TabSearch          actions/edit-find-symbolic.svg              30 tab
    TabHistory         actions/document-open-recent-symbolic.svg   30 tab
    TabFavorites       status/starred-symbolic.svg                 30 tab
    TabFeedback        actions/mail-message-new-symbolic.svg       30 tab
    TabSettings        emblems/emblem-system-symbolic.svg          30 tab
    ToolbarBack        actions/go-previous-symbolic.svg            22 bar
    ToolbarDefinition  legacy/accessories-dictionary-symbolic.svg  22 bar
    ToolbarBookmark    actions/bookmark-new-symbolic.svg           22 bar
    ToolbarBookmarked  places/user-bookmarks-symbolic.svg          22 bar
    Share              actions/send-to-symbolic.svg                22 bar)
  list(LENGTH icons count)
  math(EXPR last "${count} - 1")
  uydict_bundle_folders(folders ${bundle})
  foreach(i RANGE 0 ${last} 4)
    list(SUBLIST icons ${i} 4 row)
    list(GET row 0 name)
    list(GET row 1 icon)
    list(GET row 2 points)
    list(GET row 3 tint)
    set(svg ${UYDICT_ICON_THEME_DIR}/${icon})
    if(NOT EXISTS ${svg})
      message(FATAL_ERROR "${svg} is missing: install adwaita-icon-theme (deps/bundle.txt; ./uydict setup)")
    endif()
    math(EXPR pixels "${points} * 2")
    set(css ${src}/images/${tint}-tint.css)
    set(png ${bundle}/${name}@2x.png)
    # rsvg-convert writes with the umask's mode, or keeps an earlier file's.
    add_custom_command(OUTPUT ${png}
      COMMAND ${folders}
      COMMAND ${UYDICT_RSVG_CONVERT} --stylesheet ${css} --width ${pixels} --height ${pixels}
              --keep-aspect-ratio --output ${png} ${svg}
      COMMAND chmod 0644 ${png}
      DEPENDS ${svg} ${css}
      COMMENT "Bundle image ${name}"
      VERBATIM)
    list(APPEND outputs ${png})
  endforeach()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()

# uydict_bundle_font(<output> <source> <family>): the rule that makes the application's font
# (tools/font/make_app_font.py, which writes it 0644) at <output>, a file in a folder of the bundle
# `UYDICT_BUNDLE_DIR`.
function(uydict_bundle_font output source family)
  # Debian's fonttools lives in the system interpreter, whatever python3 comes first on the PATH.
  find_program(UYDICT_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(script ${UYDICT_BUNDLE_SOURCE_DIR}/../tools/font/make_app_font.py)
  get_filename_component(folder ${output} DIRECTORY)
  uydict_bundle_folders(folders ${UYDICT_BUNDLE_DIR} ${folder})
  add_custom_command(OUTPUT ${output}
    COMMAND ${folders}
    COMMAND ${UYDICT_SYSTEM_PYTHON} ${script} ${source} ${output} ${family}
    DEPENDS ${script} ${source}
    COMMENT "The application's font"
    VERBATIM)
endfunction()
