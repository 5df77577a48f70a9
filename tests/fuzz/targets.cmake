# The readers under test, each with the sources of its target, the libraries
# it drives and the files that must exist before it can be built. Each folder
# that includes this defines tumbix_reader_target() for its own use.
set(lib tumbixlib)
tumbix_reader_target(settings_command_fuzz SOURCES settings_command_fuzz.cpp LIBS ${lib}
                   NEEDS library/settings/settings.cpp)
tumbix_reader_target(music_fuzz SOURCES music_fuzz.cpp LIBS ${lib} NEEDS platform/music.cpp)
tumbix_reader_target(script_fuzz SOURCES script_fuzz.cpp LIBS ${lib}
                   NEEDS platform/script_player.cpp)
tumbix_reader_target(line_input_fuzz SOURCES line_input_fuzz.cpp LIBS ${lib}
                   NEEDS platform/keyboard.cpp)
tumbix_reader_target(image_set_fuzz SOURCES image_set_fuzz.cpp LIBS ${lib}
                   NEEDS library/screen/image_set.cpp library/screen/image_drawing.cpp)
tumbix_reader_target(palette_fuzz SOURCES palette_fuzz.cpp LIBS ${lib}
                   NEEDS library/screen/palette.cpp)
tumbix_reader_target(dialog_fuzz SOURCES dialog_fuzz.cpp LIBS ${lib}
                   NEEDS library/screen/dialog_box.cpp)
tumbix_reader_target(startup_options_fuzz SOURCES startup_options_fuzz.cpp LIBS ${lib}
                   NEEDS library/settings/startup_options.cpp library/settings/high_scores.cpp)
tumbix_reader_target(high_score_fuzz SOURCES high_score_fuzz.cpp LIBS ${lib}
                   NEEDS library/settings/high_scores.cpp library/settings/title_screen.cpp)
tumbix_reader_target(instructions_fuzz SOURCES instructions_fuzz.cpp LIBS ${lib}
                   NEEDS library/settings/instructions.cpp library/settings/high_scores.cpp)
tumbix_reader_target(game_rack_fuzz SOURCES game_rack_fuzz.cpp LIBS tumbixgame
                   NEEDS game/rack_grid.h)
tumbix_reader_target(ground_fuzz SOURCES ground_fuzz.cpp LIBS tumbixgame NEEDS game/ground_table.h)
tumbix_reader_target(editor_rack_fuzz SOURCES editor_rack_fuzz.cpp LIBS tileforgeditor
                   NEEDS editor/rack_files.h)
tumbix_reader_target(game_play_fuzz SOURCES game_play_fuzz.cpp LIBS tumbixgame
                     NEEDS game/game_flow.h game/ground_table.h)
tumbix_reader_target(editor_session_fuzz SOURCES editor_session_fuzz.cpp LIBS tileforgeditor
                     NEEDS editor/editor_keys.h editor/character_sets.h)
tumbix_reader_target(options_fuzz SOURCES options_fuzz.cpp LIBS ${lib} NEEDS platform/options.h)
