#!/usr/bin/env python3
"""Fails when an include points against the layering: app -> platform -> engine, app -> rules;
standins use engine alone; devserver uses engine and rules. Outside libraries' headers that
draw or talk to the system stay inside engine's sources."""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ALLOWED = {
    "engine": {"engine"},
    "rules": {"rules"},
    "platform": {"platform", "engine"},
    "app": {"app", "platform", "engine", "rules"},
    "standins": {"standins", "engine"},
    "devserver": {"devserver", "engine", "rules"},
}
SYSTEM_HEADERS = re.compile(r"#include\s*<(SDL|GLES|GL/|EGL|cairo|pango|curl/|AL/|asio|sndfile|png|jpeglib|zip\.h|zlib\.h|openssl/|fontconfig|ft2build|httplib)")
INCLUDE = re.compile(r'#include\s*"([a-z]+)/')

def main() -> int:
    problems = []
    for path in sorted((ROOT / "src").rglob("*.[ch]pp")):
        relative = path.relative_to(ROOT / "src")
        layer = relative.parts[0] if len(relative.parts) > 1 else None
        text = path.read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line.strip())
            if match and layer is not None and match.group(1) in ALLOWED and match.group(1) not in ALLOWED[layer]:
                problems.append(f"src/{relative}:{number}: {layer} may not include {match.group(1)}")
            if SYSTEM_HEADERS.match(line.strip()):
                inside_engine_source = layer == "engine" and path.suffix == ".cpp"
                if not (inside_engine_source or layer in ("devserver",)):
                    problems.append(f"src/{relative}:{number}: system header outside engine sources: {line.strip()}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0

if __name__ == "__main__":
    sys.exit(main())
