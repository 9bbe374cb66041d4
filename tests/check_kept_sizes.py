"""Fails when the storage registry misstates a kept object's size.

Every name the registry marks "kept result" or "kept table" must be a Kept object of its source file
(or an array of structs holding one), and every Kept object of the library is so marked; where the entry says "the last N ..." (a number or a number word;
"the last flaw" is one), N must be the number of entries the Kept declaration holds.

usage: check_kept_sizes.py <registry header> <library source folder>
"""
import os
import re
import sys

WORDS = {"one": 1, "two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8,
         "nine": 9, "ten": 10, "twelve": 12, "sixteen": 16}
KEPT = re.compile(r"\bkept (?:result|table):")


def kept_entries(registry):
    """(source, names, description) of each kept result or table of the registry."""
    entries, folder, source, current = [], None, None, None
    for line in open(registry, encoding="utf-8"):
        if not line.startswith("//"):
            if entries:
                break
            continue
        body = line[2:].rstrip("\n")
        if re.fullmatch(r" [a-z_]+", body):
            folder, current = body.strip(), None
            continue
        m = re.match(r"   ([A-Za-z0-9_]+\.(?:cpp|hpp))\s", body)
        if m:
            source = folder + "/" + m.group(1)
            body = " " * 17 + body[3 + len(m.group(1)):].lstrip()
        k = KEPT.search(body)
        if k and re.match(r" {17}\S", body):
            names = re.findall(r"[A-Za-z_]\w*", body[:k.start()])
            current = [source, names, body[k.end():].strip()]
            entries.append(current)
        elif current and re.match(r" {30,}\S", body):
            current[2] += " " + body.strip()  # the entry's text runs on
        else:
            current = None
    return entries


def split_arguments(text):
    """Template arguments split at the top-level commas."""
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch in "<(":
            depth += 1
        elif ch in ">)":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(text[start:i].strip())
            start = i + 1
    return parts + [text[start:].strip()]


def kept_sizes(code, members=True):
    """Entries held by each Kept object declared in the code, by name (members of structs too, or only
    the objects declared at the start of a line)."""
    sizes = {}
    start = r"\b" if members else r"^"
    for m in re.finditer(start + r"Kept<((?:[^<>]|<[^<>]*>)*)>\s+([A-Za-z_][^;]*);", code, re.M):
        size = split_arguments(m.group(1))[2]
        for name in re.findall(r"([A-Za-z_]\w*)\s*[({]\s*\"", m.group(2)):
            sizes[name] = size
    return sizes


def stated_size(description):
    """N of "the last N ...", 1 of "the last <thing>", None when the entry states no count."""
    m = re.search(r"\blast (\w+)", description)
    if not m:
        return None
    word = m.group(1)
    if word.isdigit():
        return int(word)
    return WORDS.get(word, 1)


def main():
    registry, library = sys.argv[1], sys.argv[2]
    faults, checked, registered = [], 0, set()
    for source, names, description in kept_entries(registry):
        registered.update((source, name) for name in names)
        code = open(os.path.join(library, source), encoding="utf-8").read()
        sizes = kept_sizes(code)
        for name in names:
            size = sizes.get(name)
            if size is None:
                # An array of structs that each hold a Kept object.
                m = re.search(rf"\b([A-Za-z_]\w*)\s+{name}\s*\[", code)
                body = m and re.search(rf"\bstruct {m.group(1)}\s*\{{([^}}]*)\}}", code)
                held = body and re.search(r"\bKept<((?:[^<>]|<[^<>]*>)*)>\s+\w+", body.group(1))
                size = held and split_arguments(held.group(1))[2]
            if size is None:
                faults.append(f"{source}: {name} is registered as a kept result but is no Kept object there")
                continue
            stated = stated_size(description)
            checked += 1
            if stated is not None and (not size.isdigit() or int(size) != stated):
                faults.append(f"{source}: {name} holds the last {size} but the registry says the last {stated}")
    for folder, _, files in os.walk(library):
        for file in files:
            if not file.endswith((".cpp", ".hpp")) or file == "kept.hpp":
                continue
            source = os.path.relpath(os.path.join(folder, file), library).replace(os.sep, "/")
            for name in kept_sizes(open(os.path.join(folder, file), encoding="utf-8").read(), members=False):
                if (source, name) not in registered:
                    faults.append(f"{source}: the Kept object {name} is not registered as a kept result")
    if checked < 20:
        faults.append(f"only {checked} kept objects found in the registry: has its layout changed?")
    print("\n".join(faults) if faults else f"{checked} kept objects, their stated sizes as declared")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
