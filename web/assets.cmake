# The web page's pictures and fonts, made at build time from the desktop's own
# sources: the pictures drawn by assets/ (through kov-webassets) and the
# Liberation faces in assets/fonts/, cut down to the characters the page shows.
#
# include()d from a CMakeLists.txt, this file defines kov_web_assets(). Run as
# a script (cmake -P), it is that function's build step:
#   -DSITE_DIR=<site> -DFONT_DIR=<assets/fonts> -DTOOL=<kov-webassets> -DPYFTSUBSET=<pyftsubset>
#   -DFONT_PYTHON=<the python3 that has fontTools>

if(CMAKE_SCRIPT_MODE_FILE)
    foreach(variable SITE_DIR FONT_DIR TOOL PYFTSUBSET FONT_PYTHON)
        if(NOT DEFINED ${variable})
            message(FATAL_ERROR "web assets: ${variable} is not set")
        endif()
    endforeach()

    # Everything here is made anew, so a picture or a face the page no longer
    # uses does not linger in the site.
    file(GLOB old_texts "${SITE_DIR}/texts-*.txt")
    file(REMOVE_RECURSE "${SITE_DIR}/pictures" "${SITE_DIR}/fonts" ${old_texts})
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${TOOL}" "${SITE_DIR}"
        COMMAND_ERROR_IS_FATAL ANY)

    # The tool names each texts file after the face that shows it, so only
    # the faces the page uses are subset. Every layout feature stays, kerning
    # among them, so the browser sets the text as the desktop does.
    file(GLOB texts "${SITE_DIR}/texts-*.txt")
    if(NOT texts)
        message(FATAL_ERROR "web assets: ${TOOL} wrote no texts-*.txt")
    endif()
    file(MAKE_DIRECTORY "${SITE_DIR}/fonts")
    foreach(text IN LISTS texts)
        get_filename_component(name "${text}" NAME)
        string(REGEX REPLACE "^texts-(.*)\\.txt$" "\\1" face "${name}")
        if(NOT EXISTS "${FONT_DIR}/${face}.ttf")
            message(FATAL_ERROR "web assets: the page shows text in ${face}, "
                                "which ${FONT_DIR} does not carry")
        endif()
        execute_process(
            COMMAND "${PYFTSUBSET}" "${FONT_DIR}/${face}.ttf" --flavor=woff2
                    "--text-file=${text}" "--layout-features=*" "--drop-tables+=FFTM"
                    "--output-file=${SITE_DIR}/fonts/${face}.woff2"
            COMMAND_ERROR_IS_FATAL ANY)
        # The faces reserve the name "Liberation" for the unmodified fonts; the
        # subset goes by "KovP Sans" or "KovP Serif".
        execute_process(
            COMMAND "${FONT_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/rename-font.py"
                    "${SITE_DIR}/fonts/${face}.woff2" Liberation KovP
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    # The texts served only to choose the characters; the page does not load them.
    file(REMOVE ${texts})
    file(COPY_FILE "${FONT_DIR}/COPYRIGHT" "${SITE_DIR}/fonts/COPYRIGHT")
    return()
endif()

# Creates the target kov-web-assets (built with all), which writes into
# site_dir: pictures/<stem>@<r>x.png, fonts/<face>.woff2
# for each face the page shows text in, and fonts/COPYRIGHT, the fonts' licence.
# It runs again when kov-webassets is rebuilt or a font changes.
function(kov_web_assets site_dir)
    find_program(KOV_PYFTSUBSET pyftsubset)
    if(NOT KOV_PYFTSUBSET)
        message(FATAL_ERROR "The web page's fonts need pyftsubset "
                            "(Debian: fonttools and python3-brotli).")
    endif()
    find_program(KOV_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    get_filename_component(font_dir "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../assets/fonts" ABSOLUTE)
    file(GLOB fonts CONFIGURE_DEPENDS "${font_dir}/*.ttf")
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/kov-web-assets.stamp")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" "-DSITE_DIR=${site_dir}" "-DFONT_DIR=${font_dir}"
                "-DTOOL=$<TARGET_FILE:kov-webassets>" "-DPYFTSUBSET=${KOV_PYFTSUBSET}"
                "-DFONT_PYTHON=${KOV_FONT_PYTHON}"
                -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
        DEPENDS kov-webassets ${fonts} "${font_dir}/COPYRIGHT" "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
                "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/rename-font.py"
        COMMENT "Drawing the web page's pictures and subsetting its fonts"
        VERBATIM)
    add_custom_target(kov-web-assets ALL DEPENDS "${stamp}")
endfunction()
