"""Fails when the library holds static storage that the storage registry does not name.

Every object file of the library is listed with objdump: each of its writable data objects (.bss, .data,
function-local statics included) must be named in the names column of the registry's entry for its
source file, with its lifetime beside it (a word of an entry's prose names nothing); a word of
corvane::g must be declared in the header under a comment that gives its lifetime; and the registry's
stated total must be within a tenth of the storage the shared library holds.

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


# A registry entry: the file (on its first line), a column of names and the lifetime beside them.
# Names run on to the next line after a trailing comma; a function's own statics follow its name
# ("func() a b"). Lines further in are prose, whose words name nothing.
LIFETIME = r"(call|run|kept)\b"
NAME = r"[A-Za-z_]\w*(?:\[\d+\])*"
HOLDER = r"[A-Za-z_]\w*(?:::\w+)*\(\)"
NAMES = rf"(?:(?:{HOLDER}|{NAME}),?\s+)+"


def column_names(column):
    """The names of a names column, without the functions that hold them."""
    return [n.split("[")[0] for n in re.findall(rf"{HOLDER}|{NAME}", column) if not n.endswith("()")]


def registry_entries(path):
    """Names of each source file in the registry with the lifetime written beside them, by
    "folder/file"; the registry's total in MB; entry lines whose names have no lifetime beside them."""
    entries, folder, current, total, pending, malformed = {}, None, None, None, "", []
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
            folder, current, pending = body.strip(), None, ""
            continue
        m = re.match(r"   ([A-Za-z0-9_]+\.(?:cpp|hpp))\s+(.*)", body)
        if m and folder:
            current, column = folder + "/" + m.group(1), m.group(2)
            entries.setdefault(current, {})
        elif current and re.match(r" {17}\S", body):
            column = body.strip()
        else:
            continue  # prose
        column = pending + column
        pending = ""
        m = re.match(rf"({NAMES}){LIFETIME}", column + " ")
        if m:
            for name in column_names(m.group(1)):
                entries[current][name] = m.group(2)
        elif re.fullmatch(rf"(?:(?:{HOLDER}|{NAME}),?\s+)*(?:{HOLDER}|{NAME}),", column):
            pending = column + " "
        else:
            malformed.append(f"{current}: {body.strip()}")
    return entries, total, malformed


def state_words(path):
    """Words of corvane::g declared in the header, each after a comment that gives its lifetime."""
    words, tags, declared, malformed = {}, [], 0, []
    for line in open(path, encoding="utf-8"):
        if line.startswith("//"):
            if declared:
                tags, declared = [], 0
            tags += re.findall(r"\[(call|run|kept)\]", line)
            continue
        m = re.match(rf"inline\s+[\w:<>]+\s+({NAME})\s*(?:=|;|\{{)", line)
        if m:
            # The words under a comment take its lifetimes in turn, the last for the rest.
            name = m.group(1).split("[")[0]
            if tags:
                words[name] = tags[min(declared, len(tags) - 1)]
            else:
                malformed.append(f"corvane::g::{name}: no lifetime in the comment above it")
            declared += 1
        elif not line.strip():
            tags, declared = [], 0
    return words, malformed


def main():
    objdump, registry, library, objects = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    entries, total_mb, malformed = registry_entries(registry)
    words, malformed_words = state_words(registry)
    malformed += malformed_words
    missing = []
    for obj in objects:
        m = re.search(r"/([a-z_]+)/([A-Za-z0-9_]+\.cpp)\.o$", obj)
        if not m:
            continue
        source = m.group(1) + "/" + m.group(2)
        names = entries.get(source, {})
        for symbol, size in data_objects(objdump, obj):
            name = short_name(symbol)
            if symbol.startswith("corvane::g::"):
                if name in words:
                    continue
            elif name in names:
                continue
            missing.append(f"{source}: {symbol} ({size} bytes)")
    if malformed:
        print("registry entries without a lifetime beside their names:")
        print("\n".join("  " + m for m in malformed))
    if missing:
        print("static storage the registry in " + registry + " does not name:")
        print("\n".join("  " + m for m in sorted(set(missing))))
    held = sum(size for _, size in data_objects(objdump, library))
    print(f"static storage of {library}: {held / 1e6:.1f} MB")
    bad_total = total_mb is None or abs(held / 1e6 - total_mb) > 0.1 * held / 1e6
    if bad_total:
        print(f"the registry states about {total_mb} MB in all")
    return 1 if missing or malformed or bad_total else 0


if __name__ == "__main__":
    sys.exit(main())
