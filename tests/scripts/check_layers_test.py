#!/usr/bin/env python3
"""scripts/check-layers on small source trees of one file each: every include that climbs a layer,
leaves its folder by a relative path or takes an edge between the game's folders that is not listed
is refused and named; the ones the layers and the edges allow pass."""

import contextlib
import importlib.machinery
import importlib.util
import io
import os
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")
_loader = importlib.machinery.SourceFileLoader("check_layers", CHECK)
check_layers = importlib.util.module_from_spec(importlib.util.spec_from_loader("check_layers", _loader))
_loader.exec_module(check_layers)

# (file under src/, the line it includes, refused?)
CASES = [
    # the engine knows no game, in its sources and in the headers only the game includes
    ("platform/audio.cpp", '#include "match/game_manager.h"', True),
    ("platform/rect.h", '#include "content/teams.h"', True),
    ("platform/audio.cpp", "#include <match/ball_script.h>", True),
    ("platform/audio.cpp", '#include "../match/game_manager.h"', True),
    ("platform/audio.cpp", '#include "platform/audio_synth.h"', False),
    ("platform/audio.cpp", "#include <vector>", False),
    # the game uses the engine, never the content, the virtual user or the shell
    ("match/init_game.cpp", '#include "platform/engine.h"', False),
    ("match/init_game.cpp", '#include "content/teams.h"', True),
    ("presentation/hud.cpp", '#include "shell/renderer.h"', True),
    # the content builds on the game; the shell on everything
    ("content/teams.cpp", '#include "frontend/team_index.h"', False),
    ("content/teams.cpp", '#include "shell/renderer.h"', True),
    ("content/teams.cpp", '#include "autoplay/virtual_user.h"', True),
    ("shell/main.cpp", '#include "content/game_scenes.h"', False),
    ("shell/main.cpp", '#include "autoplay/virtual_user.h"', False),
    ("shell/renderer.cpp", '#include "match/game_manager.h"', False),
    # the virtual user reads the engine and the scene's contract, nothing else of the game
    ("autoplay/virtual_user.cpp", '#include "match/scene_contract.h"', False),
    ("autoplay/virtual_user.cpp", '#include "match/game_manager.h"', True),
    ("autoplay/virtual_user.cpp", '#include "content/game_scenes.h"', True),
    # inside the game: the shared records from anywhere, the hand-overs where they are listed
    ("presentation/radar_system.cpp", '#include "match/game_manager.h"', False),
    ("setpieces/goal_script.cpp", '#include "presentation/audio_manager.h"', False),
    ("userteam/player.cpp", '#include "setpieces/p_corner_kick_handler.h"', False),
    ("match/init_game.cpp", '#include "userteam/player.h"', False),
    ("match/init_game.cpp", '#include "userteam/kik.h"', True),
    ("presentation/radar_system.cpp", '#include "setpieces/goal_script.h"', True),
    ("frontend/menu.cpp", '#include "userteam/player.h"', True),
    ("ai/ai_striker.cpp", '#include "setpieces/p_corner_kick_handler.h"', True),
    # the general library calls no part of the game
    ("util/type_name.cpp", '#include "match/game_manager.h"', True),
    ("util/type_name.cpp", '#include "platform/log.h"', False),
]


def run_on(path, line):
    """The check's exit status and what it printed, on a tree of the one file."""
    with tempfile.TemporaryDirectory() as root:
        source = os.path.join(root, "src", path)
        os.makedirs(os.path.dirname(source))
        with open(source, "w", encoding="utf-8") as out:
            out.write(f"// a source of the fixture\n{line}\n")
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            status = check_layers.check(root)
        return status, printed.getvalue()


class CheckLayers(unittest.TestCase):
    def test_refuses_what_climbs_a_layer_or_takes_an_edge_not_listed_and_names_it(self):
        for path, line, refused in CASES:
            with self.subTest(file=path, include=line):
                status, printed = run_on(path, line)
                self.assertEqual(status, 1 if refused else 0, printed)
                if refused:
                    quoted = line.replace("<", '"').replace(">", '"')
                    self.assertIn(f"src/{path}:2: {quoted}", printed, "the refusal names the include")


if __name__ == "__main__":
    unittest.main()
