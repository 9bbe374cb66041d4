"""Probes of the storage registry check: a static counts as registered only when its name stands in its
file's column of names with a lifetime beside it, never as a word of the prose.

usage: check_static_storage_probes.py <registry header>
"""
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def stated_total(registry):
    """Bytes of the registry's stated total ("about N MB in all")."""
    m = re.search(r"about (\d+(?:\.\d+)?) MB in all", open(registry, encoding="utf-8").read())
    return int(float(m.group(1)) * 1e6)


def check(registry, symbols):
    """Exit status of the check on one object of sc17.cpp holding the given static symbols, with a
    library whose storage matches the registry's total."""
    with tempfile.TemporaryDirectory() as work:
        objdump = os.path.join(work, "objdump")
        lines = [f"0000000000000000 l     O .bss\t0000000000000008 {s}" for s in symbols]
        library = f"0000000000000000 l     O .bss\t{stated_total(registry):016x} corvane::(anonymous namespace)::held"
        with open(objdump, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\n")
            f.write('case "$3" in *.so) cat <<"END"\n' + library + "\nEND\n;;\n")
            f.write("*) cat <<\"END\"\n" + "\n".join(lines) + "\nEND\n;;\nesac\n")
        os.chmod(objdump, 0o755)
        obj = os.path.join(work, "stress_intensity", "sc17.cpp.o")
        os.makedirs(os.path.dirname(obj))
        open(obj, "w").close()
        run = subprocess.run([sys.executable, os.path.join(HERE, "check_static_storage.py"), objdump, registry,
                              os.path.join(work, "lib.so"), obj], capture_output=True, text=True)
        return run.returncode


def main():
    registry = sys.argv[1]
    probes = [
        # (what, symbols of sc17.cpp, whether the check passes)
        ("statics named in the column of names", ["corvane::(anonymous namespace)::g_profiles",
                                                  "corvane::(anonymous namespace)::g_kept_k"], True),
        ("a static named after a word of the prose (\"the last eight profiles\")",
         ["corvane::(anonymous namespace)::last"], False),
        ("a static named after a word of the prose (\"depth\")", ["corvane::(anonymous namespace)::depth"], False),
        ("a word of corvane::g named only in prose", ["corvane::g::below"], False),
        ("a word of corvane::g declared under its lifetime", ["corvane::g::run_status"], True),
    ]
    failed = 0
    for what, symbols, passes in probes:
        if (check(registry, symbols) == 0) != passes:
            print(f"probe failed: {what}: the check {'fails' if passes else 'passes'}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
