# The asset build: every picture, font, sound, preset and layout made from the sources in assets/, and the
# configuration that lists them, in bin/assets beside the programs. Each file has its own step, so that the
# build makes them in parallel and remakes only what a changed source touches.
set(REZ_ASSET_SOURCES ${PROJECT_SOURCE_DIR}/assets)
set(REZ_ASSET_OUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets)
set(REZ_DENSITIES mdpi hdpi xhdpi)
set(REZ_DENSITY_SCALES 0.5 1 2)
set(REZ_TEXTURES_OUT ${REZ_ASSET_OUT}/textures/en)

set(asset_settings ${REZ_ASSET_SOURCES}/assets.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${asset_settings})
file(READ ${asset_settings} asset_settings_text)
string(JSON REZ_ASSETS_VERSION GET ${asset_settings_text} version)

# The tools run under the sanitizers in the test build; what the drawing libraries keep until exit is no fault of ours.
set(asset_tool_env ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0)
set(pack ${asset_tool_env} $<TARGET_FILE:rezavovov-pack>)
set(asset_outputs)

# Atlases: one folder each below art/, drawn from SVG with the shared definitions.
file(GLOB shared_definitions CONFIGURE_DEPENDS ${REZ_ASSET_SOURCES}/art/shared/*.svg)
file(GLOB art_files CONFIGURE_DEPENDS ${REZ_ASSET_SOURCES}/art/*/*)
set(atlas_folders)
foreach(file IN LISTS art_files)
  get_filename_component(folder ${file} DIRECTORY)
  list(APPEND atlas_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES atlas_folders)
list(REMOVE_ITEM atlas_folders ${REZ_ASSET_SOURCES}/art/shared)
foreach(folder IN LISTS atlas_folders)
  get_filename_component(atlas ${folder} NAME)
  file(GLOB atlas_sources CONFIGURE_DEPENDS ${folder}/*)
  set(format png)
  set(embedded OFF)
  set(separate OFF)
  if(EXISTS ${folder}/atlas.json)
    # The picture's format and the atlas's place decide the step's outputs, so they are read when configuring.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/atlas.json)
    file(READ ${folder}/atlas.json atlas_settings)
    string(JSON format ERROR_VARIABLE no_format GET ${atlas_settings} format)
    if(no_format)
      set(format png)
    endif()
    string(JSON embedded ERROR_VARIABLE no_embedded GET ${atlas_settings} embedded)
    if(no_embedded)
      set(embedded OFF)
    endif()
    string(JSON separate ERROR_VARIABLE no_separate GET ${atlas_settings} separate)
    if(no_separate)
      set(separate OFF)
    endif()
  endif()
  if(separate)
    # Each region is a texture of its own with a step of its own: the large pictures draw in parallel.
    set(regions)
    foreach(source IN LISTS atlas_sources)
      get_filename_component(name ${source} NAME)
      if(name MATCHES "^(.+)\\.svg$")
        list(APPEND regions ${CMAKE_MATCH_1})
      elseif(name MATCHES "\\.family\\.json$")
        # A family's members are named inside it, so it is read when configuring.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
        file(READ ${source} family)
        string(JSON members LENGTH ${family} regions)
        math(EXPR last "${members} - 1")
        foreach(i RANGE ${last})
          string(JSON member MEMBER ${family} regions ${i})
          list(APPEND regions ${member})
        endforeach()
      endif()
    endforeach()
    foreach(region IN LISTS regions)
      set(outputs)
      foreach(density IN LISTS REZ_DENSITIES)
        list(APPEND outputs ${REZ_TEXTURES_OUT}/${density}/${region}.${format})
      endforeach()
      add_custom_command(OUTPUT ${outputs}
        COMMAND ${pack} texture ${folder} ${REZ_ASSET_SOURCES}/art/shared ${REZ_TEXTURES_OUT} ${region} ${REZ_DENSITY_SCALES}
        DEPENDS ${atlas_sources} ${shared_definitions} rezavovov-pack
        COMMENT "Drawing texture ${region}" VERBATIM)
      list(APPEND asset_outputs ${outputs})
    endforeach()
    continue()
  endif()
  if(embedded)
    set(out_folder ${REZ_ASSET_OUT}/embedded)
  else()
    set(out_folder ${REZ_TEXTURES_OUT})
  endif()
  set(outputs)
  foreach(density IN LISTS REZ_DENSITIES)
    list(APPEND outputs ${out_folder}/${density}/${atlas}.${format} ${out_folder}/${density}/${atlas}.xml)
  endforeach()
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${pack} atlas ${folder} ${REZ_ASSET_SOURCES}/art/shared ${out_folder} ${REZ_DENSITY_SCALES}
    DEPENDS ${atlas_sources} ${shared_definitions} rezavovov-pack
    COMMENT "Drawing atlas ${atlas}" VERBATIM)
  list(APPEND asset_outputs ${outputs})
endforeach()

# Bitmap fonts, one step a density, by the font baker when it is part of the tree.
if(TARGET rezavovov-fontbake)
  file(GLOB font_recipes CONFIGURE_DEPENDS ${REZ_ASSET_SOURCES}/fonts/*.json)
  foreach(recipe IN LISTS font_recipes)
    get_filename_component(font ${recipe} NAME_WE)
    foreach(density scale IN ZIP_LISTS REZ_DENSITIES REZ_DENSITY_SCALES)
      set(outputs ${REZ_TEXTURES_OUT}/${density}/${font}.fnt ${REZ_TEXTURES_OUT}/${density}/${font}.png)
      add_custom_command(OUTPUT ${outputs}
        COMMAND ${asset_tool_env} $<TARGET_FILE:rezavovov-fontbake> ${recipe} ${REZ_TEXTURES_OUT}/${density} ${scale}
        DEPENDS ${recipe} rezavovov-fontbake
        COMMENT "Baking font ${font} at ${density}" VERBATIM)
      list(APPEND asset_outputs ${outputs})
    endforeach()
  endforeach()
endif()

# Sounds, rendered to MP3 when the renderer is part of the tree.
set(sound_renderer ${PROJECT_SOURCE_DIR}/tools/sound/render-sound)
if(EXISTS ${sound_renderer})
  file(GLOB sound_sources CONFIGURE_DEPENDS ${REZ_ASSET_SOURCES}/sounds/*.abc ${REZ_ASSET_SOURCES}/sounds/*.recipe)
  foreach(source IN LISTS sound_sources)
    get_filename_component(sound ${source} NAME_WE)
    set(output ${REZ_ASSET_OUT}/sounds/${sound}.mp3)
    # A variant of a tune names the tune it plays; the renderer lists it in a depfile.
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${REZ_ASSET_OUT}/sounds
      COMMAND ${sound_renderer} ${source} ${output} --depfile ${CMAKE_CURRENT_BINARY_DIR}/sounds/${sound}.d
      DEPENDS ${source} ${sound_renderer} ${PROJECT_SOURCE_DIR}/tools/sound/soundlevels.py
      DEPFILE ${CMAKE_CURRENT_BINARY_DIR}/sounds/${sound}.d
      COMMENT "Rendering sound ${sound}" VERBATIM)
    list(APPEND asset_outputs ${output})
  endforeach()
endif()

# Particle presets go to every density as they are; layouts once.
file(GLOB particle_presets CONFIGURE_DEPENDS ${REZ_ASSET_SOURCES}/particles/*.pex)
foreach(preset IN LISTS particle_presets)
  get_filename_component(name ${preset} NAME)
  foreach(density IN LISTS REZ_DENSITIES)
    set(output ${REZ_TEXTURES_OUT}/${density}/${name})
    add_custom_command(OUTPUT ${output} COMMAND ${CMAKE_COMMAND} -E copy ${preset} ${output} DEPENDS ${preset} VERBATIM)
    list(APPEND asset_outputs ${output})
  endforeach()
endforeach()
file(GLOB spreads CONFIGURE_DEPENDS ${REZ_ASSET_SOURCES}/spreads/*.json)
foreach(spread IN LISTS spreads)
  get_filename_component(name ${spread} NAME)
  set(output ${REZ_ASSET_OUT}/spreads/${name})
  add_custom_command(OUTPUT ${output} COMMAND ${CMAKE_COMMAND} -E copy ${spread} ${output} DEPENDS ${spread} VERBATIM)
  list(APPEND asset_outputs ${output})
endforeach()

# The development server's pool of spreads for live matches, dealt by the generator from its recipe list. They lie
# beside the stored spreads, where the asset host serves spreads, but the game's configuration does not list them.
set(pool_recipes ${PROJECT_SOURCE_DIR}/data/devserver/spread_pool.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${pool_recipes})
file(READ ${pool_recipes} pool_text)
string(JSON pool_size LENGTH ${pool_text})
math(EXPR pool_last "${pool_size} - 1")
set(pool_outputs)
foreach(i RANGE ${pool_last})
  string(JSON pool_id GET ${pool_text} ${i} id)
  list(APPEND pool_outputs ${REZ_ASSET_OUT}/spreads/spread_${pool_id}.json)
endforeach()
add_custom_command(OUTPUT ${pool_outputs}
  COMMAND ${asset_tool_env} $<TARGET_FILE:rezavovov-spreads> pool ${pool_recipes} ${REZ_ASSET_OUT}/spreads
  DEPENDS ${pool_recipes} rezavovov-spreads
  COMMENT "Dealing the development server's pool of spreads" VERBATIM)
add_custom_target(spread-pool DEPENDS ${pool_outputs})

# Pictures that the development server hosts one by one (players' faces): each region of pictures/ as a PNG of its
# own, at one scale for every density. They are no part of the asset set, so the configuration does not list them.
set(REZ_PICTURE_SCALE 2)
set(picture_folder ${REZ_ASSET_SOURCES}/pictures)
set(picture_outputs)
if(EXISTS ${picture_folder})
  file(GLOB picture_sources CONFIGURE_DEPENDS ${picture_folder}/*)
  foreach(source IN LISTS picture_sources)
    get_filename_component(name ${source} NAME)
    if(name MATCHES "^(.+)\\.svg$")
      list(APPEND picture_outputs ${REZ_ASSET_OUT}/pictures/${CMAKE_MATCH_1}.png)
    elseif(name MATCHES "\\.family\\.json$")
      # A family's members are named inside it, so it is read when configuring.
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
      file(READ ${source} family)
      string(JSON members LENGTH ${family} regions)
      math(EXPR last "${members} - 1")
      foreach(i RANGE ${last})
        string(JSON member MEMBER ${family} regions ${i})
        list(APPEND picture_outputs ${REZ_ASSET_OUT}/pictures/${member}.png)
      endforeach()
    endif()
  endforeach()
  add_custom_command(OUTPUT ${picture_outputs}
    COMMAND ${pack} pictures ${picture_folder} ${REZ_ASSET_SOURCES}/art/shared ${REZ_ASSET_OUT}/pictures ${REZ_PICTURE_SCALE}
    DEPENDS ${picture_sources} ${shared_definitions} rezavovov-pack
    COMMENT "Drawing the hosted pictures" VERBATIM)
endif()

# The shipped configuration lists what the steps above made, with its hashes, so that the two cannot disagree.
set(configurations)
foreach(density IN LISTS REZ_DENSITIES)
  list(APPEND configurations ${REZ_ASSET_OUT}/cnfs/${density}_AssetsConfig.json)
endforeach()
# Only what the steps made is listed: a file that a removed source left behind stays out.
set(built_list ${CMAKE_BINARY_DIR}/asset-files.txt)
list(JOIN asset_outputs "\n" built_text)
file(GENERATE OUTPUT ${built_list} CONTENT "${built_text}\n")
add_custom_command(OUTPUT ${configurations}
  COMMAND ${pack} manifest ${REZ_ASSET_OUT} ${REZ_ASSETS_VERSION} --settings ${asset_settings} --files ${built_list}
  DEPENDS ${asset_outputs} ${asset_settings} ${built_list} rezavovov-pack
  COMMENT "Listing the asset set ${REZ_ASSETS_VERSION}" VERBATIM)

# The faces that texts are set in ship beside the program, apart from the downloadable asset set.
set(REZ_FACES_OUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/faces)
set(face_files /usr/share/fonts/truetype/lato/Lato-Regular.ttf /usr/share/fonts/truetype/lato/Lato-Bold.ttf
  /usr/share/fonts/truetype/lato/Lato-Black.ttf /usr/share/fonts/truetype/paratype/PTF75F.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(face_outputs)
foreach(face IN LISTS face_files)
  get_filename_component(name ${face} NAME)
  add_custom_command(OUTPUT ${REZ_FACES_OUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${face} ${REZ_FACES_OUT}/${name}
    DEPENDS ${face} COMMENT "Shipping the face ${name}" VERBATIM)
  list(APPEND face_outputs ${REZ_FACES_OUT}/${name})
endforeach()

add_custom_target(assets ALL DEPENDS ${asset_outputs} ${configurations} ${picture_outputs} ${face_outputs} ${pool_outputs})
