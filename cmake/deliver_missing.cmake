# cmake -DSOURCE_FOLDER=... -DTARGET_FOLDER=... -DFILES="a;b" -P deliver_missing.cmake
# Copies each of FILES from SOURCE_FOLDER into TARGET_FOLDER unless TARGET_FOLDER has it already:
# the settings a user has changed are never overwritten by a build.
foreach(file ${FILES})
    if(NOT EXISTS "${TARGET_FOLDER}/${file}")
        file(COPY_FILE "${SOURCE_FOLDER}/${file}" "${TARGET_FOLDER}/${file}")
    endif()
endforeach()
