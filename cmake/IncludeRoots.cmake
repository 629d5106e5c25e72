# Includes name their folder ("sim/Frame.h", "ui/widgets/ImageView.h"). A
# target finds its own folder and the folders of the targets it links, and
# no other: each target's include root holds a link named after its folder
# and nothing else, so an include across layers in the wrong direction
# ("render/..." from sim/, "ui/..." from render/) fails to compile.

# Gives TARGET an include root in which FOLDER (relative to the project's
# source) is found under its own name; SCOPE is PUBLIC, PRIVATE or INTERFACE
# as in target_include_directories.
function(quelvar_folder_includes target scope folder)
  set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
