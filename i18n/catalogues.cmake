# The translations the program carries: each po/<tag>.po named in po/LINGUAS
# is compiled with msgfmt and built into the core as bytes, so the desktop
# program and the web page's module read the same catalogue with no file to
# find at run time.
#
# include()d from the top-level CMakeLists.txt, this file sets
# KOV_CATALOGUE_SOURCES, the generated source to add to the core, and
# KOV_LANGUAGES, the tags of the translations. Run as a script (cmake -P), it
# writes that source: -DOUTPUT=<catalogues.cpp> -DLANGUAGES=<tags> -DMO_DIR=<dir>

if(CMAKE_SCRIPT_MODE_FILE)
    set(arrays "")
    set(lookups "")
    foreach(tag IN LISTS LANGUAGES)
        file(READ "${MO_DIR}/${tag}.mo" bytes HEX)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
        string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
        string(MAKE_C_IDENTIFIER "${tag}" id)
        string(APPEND arrays "const unsigned char k_${id}[] = {\n    ${bytes}\n};\n")
        string(APPEND lookups "    if (tag == \"${tag}\") {\n"
                              "        static const Catalogue catalogue(k_${id}, sizeof k_${id});\n"
                              "        return catalogue;\n    }\n")
    endforeach()
    file(WRITE "${OUTPUT}.new"
        "// Written by i18n/catalogues.cmake from po/*.po; do not edit.\n"
        "#include \"i18n/catalogue.h\"\n\nnamespace {\n\n${arrays}\n} // namespace\n\n"
        "const Catalogue& CatalogueFor(std::string_view tag) {\n${lookups}"
        "    static const Catalogue none;\n    return none;\n}\n")
    file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
    file(REMOVE "${OUTPUT}.new")
    return()
endif()

find_program(KOV_MSGFMT msgfmt)
if(NOT KOV_MSGFMT)
    message(FATAL_ERROR "The translations need msgfmt (Debian: gettext).")
endif()

set(KOV_PO_DIR ${CMAKE_CURRENT_LIST_DIR}/../po)
cmake_path(NORMAL_PATH KOV_PO_DIR)
file(STRINGS ${KOV_PO_DIR}/LINGUAS KOV_LANGUAGES REGEX "^[^#]")
string(REGEX REPLACE "[ \t]+" ";" KOV_LANGUAGES "${KOV_LANGUAGES}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KOV_PO_DIR}/LINGUAS)

set(mo_dir ${CMAKE_BINARY_DIR}/i18n)
set(mo_files)
foreach(tag IN LISTS KOV_LANGUAGES)
    add_custom_command(
        OUTPUT ${mo_dir}/${tag}.mo
        COMMAND ${CMAKE_COMMAND} -E make_directory ${mo_dir}
        COMMAND ${KOV_MSGFMT} --check --no-hash --output-file=${mo_dir}/${tag}.mo ${KOV_PO_DIR}/${tag}.po
        DEPENDS ${KOV_PO_DIR}/${tag}.po
        COMMENT "Compiling the ${tag} catalogue"
        VERBATIM)
    list(APPEND mo_files ${mo_dir}/${tag}.mo)
endforeach()
add_custom_command(
    OUTPUT ${mo_dir}/catalogues.cpp
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${mo_dir}/catalogues.cpp "-DLANGUAGES=${KOV_LANGUAGES}"
            -DMO_DIR=${mo_dir} -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${mo_files} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Building the catalogues into the core"
    VERBATIM)
set(KOV_CATALOGUE_SOURCES ${mo_dir}/catalogues.cpp)
