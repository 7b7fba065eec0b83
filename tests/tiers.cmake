# Checks that every test of a build carries exactly one tier label, and that
# the browser tests, and only they, carry `web` beside their engine's tier.
# Usage: cmake -DCTEST=<ctest> -DBUILD_DIR=<build> -DTIERS=<tier,...> -P tiers.cmake

foreach(variable CTEST BUILD_DIR TIERS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "tiers: ${variable} is not set")
    endif()
endforeach()

string(REPLACE "," "|" tier_names "${TIERS}")

execute_process(
    COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" --show-only=json-v1
    OUTPUT_VARIABLE listing
    COMMAND_ERROR_IS_FATAL ANY)

# Each test's entry is taken out of the listing once, and its properties out
# of that: string(JSON) parses the whole text it is given at every call.
set(wrong)
string(JSON last_test LENGTH "${listing}" tests)
math(EXPR last_test "${last_test} - 1")
foreach(index RANGE ${last_test})
    string(JSON test GET "${listing}" tests ${index})
    string(JSON name GET "${test}" name)
    set(labels)
    string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
    if(NOT none)
        string(JSON last_property LENGTH "${properties}")
        math(EXPR last_property "${last_property} - 1")
        foreach(property RANGE ${last_property})
            string(JSON key GET "${properties}" ${property} name)
            if(key STREQUAL "LABELS")
                string(JSON values GET "${properties}" ${property} value)
                string(JSON last_label LENGTH "${values}")
                math(EXPR last_label "${last_label} - 1")
                foreach(label RANGE ${last_label})
                    string(JSON value GET "${values}" ${label})
                    list(APPEND labels "${value}")
                endforeach()
            endif()
        endforeach()
    endif()

    set(tiers ${labels})
    list(FILTER tiers INCLUDE REGEX "^(${tier_names})$")
    list(LENGTH tiers tier_count)
    set(browser ${tiers})
    list(FILTER browser INCLUDE REGEX "^web_")
    list(FIND labels web web_at)
    if(NOT tier_count EQUAL 1)
        list(APPEND wrong "${name}: tiers [${tiers}], want exactly one of ${TIERS}")
    elseif(browser AND web_at EQUAL -1)
        list(APPEND wrong "${name}: a browser test without the label web")
    elseif(NOT browser AND NOT web_at EQUAL -1)
        list(APPEND wrong "${name}: labelled web but not with an engine's tier")
    endif()
endforeach()

if(wrong)
    list(JOIN wrong "\n  " report)
    message(FATAL_ERROR "tests whose tier labels are wrong:\n  ${report}")
endif()
