"""Fails when the library holds static storage that the storage registry does not name.

Every object file of the library is listed with objdump: each of its writable data objects (.bss, .data,
function-local statics included) must be named in the registry's entry for its source file, and the
registry's stated total must be within a tenth of the storage the shared library holds.

usage: check_static_storage.py <objdump> <registry header> <shared library> <object> [<object> ...]
"""
import re
import subprocess
import sys

# Storage of the language and run-time support, not of the library's own routines.
SUPPORT = ("vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for ", "construction vtable ",
           "guard variable for ", "std::", "__gnu_cxx::", "__cxxabiv1::")


def writable(section):
    """Sections of data a routine can change (not the read-only data that relocation fills in)."""
    return (section.startswith((".bss", ".data", ".tbss", ".tdata")) and not section.startswith(".data.rel.ro"))


def data_objects(objdump, path):
    """(name, size) of each writable data object of the library's own defined in the file."""
    text = subprocess.run([objdump, "-t", "-C", path], check=True, capture_output=True, text=True).stdout
    objects = []
    for line in text.splitlines():
        m = re.match(r"[0-9a-f]+ (.{7}) (\S+)\t([0-9a-f]+)\s+(?:\.hidden\s+)?(.+)$", line)
        if not m or "O" not in m.group(1) or not writable(m.group(2)):
            continue
        name = m.group(4)
        if name.startswith(SUPPORT) or not name.startswith("corvane"):
            continue
        objects.append((name, int(m.group(3), 16)))
    return objects


def short_name(symbol):
    """The object's own name: the last component outside any parameter list or template argument."""
    depth, start = 0, 0
    for i, ch in enumerate(symbol):
        if ch in "(<":
            depth += 1
        elif ch in ")>":
            depth -= 1
        elif depth == 0 and symbol.startswith("::", i):
            start = i + 2
    return symbol[start:]


def registry_entries(path):
    """Entry text of each source file named in the registry, by "folder/file"; the registry's total in MB."""
    entries, folder, current, total = {}, None, None, None
    for line in open(path, encoding="utf-8"):
        if not line.startswith("//"):
            if entries:
                break
            continue
        body = line[2:].rstrip("\n")
        m = re.search(r"about (\d+(?:\.\d+)?) MB in all", body)
        if m:
            total = float(m.group(1))
        if re.fullmatch(r" [a-z_]+", body):
            folder, current = body.strip(), None
            continue
        m = re.match(r"   ([A-Za-z0-9_]+\.(?:cpp|hpp))\b(.*)", body)
        if m and folder:
            current = folder + "/" + m.group(1)
            entries[current] = m.group(2)
            continue
        if current and body.startswith("    "):
            entries[current] += " " + body
    return entries, total


def main():
    objdump, registry, library, objects = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    entries, total_mb = registry_entries(registry)
    state_words = set(re.findall(r"\w+", open(registry, encoding="utf-8").read()))
    missing = []
    for obj in objects:
        m = re.search(r"/([a-z_]+)/([A-Za-z0-9_]+\.cpp)\.o$", obj)
        if not m:
            continue
        source = m.group(1) + "/" + m.group(2)
        words = set(re.findall(r"\w+", entries.get(source, "")))
        for symbol, size in data_objects(objdump, obj):
            name = short_name(symbol)
            if symbol.startswith("corvane::g::"):
                if name in state_words:
                    continue
            elif name in words:
                continue
            missing.append(f"{source}: {symbol} ({size} bytes)")
    if missing:
        print("static storage the registry in " + registry + " does not name:")
        print("\n".join("  " + m for m in sorted(set(missing))))
    held = sum(size for _, size in data_objects(objdump, library))
    print(f"static storage of {library}: {held / 1e6:.1f} MB")
    bad_total = total_mb is None or abs(held / 1e6 - total_mb) > 0.1 * held / 1e6
    if bad_total:
        print(f"the registry states about {total_mb} MB in all")
    return 1 if missing or bad_total else 0


if __name__ == "__main__":
    sys.exit(main())
