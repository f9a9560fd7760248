# Included by the tests that read a Windows program's resources as windres lists them (-O rc).
#
#     expect_icons_and_manifest(LISTING)
#
# Fails unless the listing holds the icon in its six sizes, one icon group, one manifest and one
# version information.
function(expect_icons_and_manifest listing)
    string(REGEX MATCHALL "\n[0-9]+ 3 /\\* RT_ICON \\*/" icons "${listing}")
    string(REGEX MATCHALL "\n\"IDI_APPLICATION_ICON\" 14 /\\* RT_GROUP_ICON \\*/" groups "${listing}")
    string(REGEX MATCHALL "\n1 24 /\\* RT_MANIFEST \\*/" manifests "${listing}")
    string(REGEX MATCHALL "\n1 VERSIONINFO\n" versions "${listing}")
    list(LENGTH icons iconCount)
    list(LENGTH groups groupCount)
    list(LENGTH manifests manifestCount)
    list(LENGTH versions versionCount)
    if(NOT iconCount EQUAL 6 OR NOT groupCount EQUAL 1 OR NOT manifestCount EQUAL 1 OR NOT versionCount EQUAL 1)
        message(FATAL_ERROR "expected 6 icons, 1 icon group, 1 manifest and 1 version information; found ${iconCount}, ${groupCount}, ${manifestCount}, ${versionCount}")
    endif()
endfunction()
