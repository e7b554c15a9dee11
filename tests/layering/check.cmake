# The model units, and the game's libraries that need no window (its state, its rules and its
# files), know nothing of the window system, the audio device or the operating system: they
# include the standard library, each other and the part of the platform built for them (the
# `platform` library), and nothing else. Run with -DSOURCE_DIR=<repository>.
cmake_minimum_required(VERSION 3.25)

set(model_folders src/text src/world src/character)
# The window-free libraries of src/game and src/battle, which share their folders with the windows:
# the game being played, its rules and its files, and a battle's turn.
set(windowless_game_files
    abrirsalvar andar cena conversa efeitos eventos itens jogo jogosalvo partida pontodecontrole
    recomecar regras roteiro tempo)
set(windowless_battle_files turno)
# The headers of the `platform` library, which is what the model units link.
# The boxes' interface, which the rules speak to the player through, is one header of its own;
# the boxes themselves are the window system's.
set(allowed_platform_headers
    conversions.h cp1252.h errors.h gamepath.h hostfile.h hostpath.h messageboxes.h random.h
    textfile.h wrapping.h)
# Qt, SDL, POSIX and the standard library's own ways to the file system.
set(forbidden_system_header
    "^(Q|SDL|unistd\\.h|sys/|fcntl\\.h|dirent\\.h|pthread\\.h|dlfcn\\.h|poll\\.h|signal\\.h|termios\\.h|filesystem$|fstream$)")

set(sources "")
foreach(folder IN LISTS model_folders)
    file(GLOB folder_sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    list(APPEND sources ${folder_sources})
endforeach()
foreach(folder_and_names IN ITEMS "game;windowless_game_files" "battle;windowless_battle_files")
    list(GET folder_and_names 0 folder)
    list(GET folder_and_names 1 names)
    foreach(name IN LISTS ${names})
        file(GLOB named "${SOURCE_DIR}/src/${folder}/${name}.h" "${SOURCE_DIR}/src/${folder}/${name}.cpp")
        if(NOT named)
            message(FATAL_ERROR "no source named ${name} in src/${folder}")
        endif()
        list(APPEND sources ${named})
    endforeach()
endforeach()
list(JOIN windowless_game_files "|" windowless_names)

set(files_read 0)
set(violations "")
foreach(source IN LISTS sources)
    math(EXPR files_read "${files_read} + 1")
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS includes)
        if(line MATCHES "<([^>]+)>")
            if(CMAKE_MATCH_1 MATCHES "${forbidden_system_header}")
                list(APPEND violations "${shown}: ${line}")
            endif()
        elseif(line MATCHES "\"([^\"]+)\"")
            set(header "${CMAKE_MATCH_1}")
            if(header MATCHES "^platform/(.+)$")
                if(NOT CMAKE_MATCH_1 IN_LIST allowed_platform_headers)
                    list(APPEND violations "${shown}: ${line} (not part of the platform library)")
                endif()
            elseif(NOT header MATCHES "^((text|world|character)/|game/(${windowless_names})\\.h$|battle/turno\\.h$)")
                list(APPEND violations "${shown}: ${line} (outside the model units)")
            endif()
        endif()
    endforeach()
endforeach()

if(files_read EQUAL 0)
    message(FATAL_ERROR "no source of the model units found under ${SOURCE_DIR}")
endif()
if(violations)
    list(JOIN violations "\n  " shown)
    message(FATAL_ERROR "The model units include what only the platform layer may:\n  ${shown}")
endif()
message(STATUS "${files_read} sources of the model units include only what they may")
