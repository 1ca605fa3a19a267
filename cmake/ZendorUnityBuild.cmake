# Unity builds: the ci preset compiles each target's sources in batches, so the
# templates every file instantiates (the JSON type, coroutines, Qt's containers)
# are compiled once a batch instead of once a file. The dev preset compiles each
# file on its own, which keeps every file honest about its own includes.
option(ZENDOR_UNITY_BUILD "Compile each target's sources in batches" OFF)
set(ZENDOR_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per batch of a unity build")

function(zendor_unity_build target)
  if(ZENDOR_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZENDOR_UNITY_BATCH_SIZE})
    # A batch includes its sources, so g++ takes a source's own types (in its anonymous
    # namespace) for a header's and warns of every field that uses them; and it inlines
    # across the sources of a batch, where its maybe-uninitialized analysis reports
    # std::variant storage that is always set. Both stay on in the dev preset.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage -Wno-maybe-uninitialized)
  endif()
endfunction()
