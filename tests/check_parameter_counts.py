"""Fails when a function declared or defined in the library takes more than 16 parameters.

Every parameter list of the library's sources counts: declarations and definitions (member functions,
constructors and operators too), lambdas, function pointer and function types, `using X = void (*)(...)`
and typedef aliases. The exported entry points of the library's C header (the functions it declares
CORVANE_API) keep their argument lists and are left out, wherever they are declared or defined.

usage: check_parameter_counts.py <library folder> <exported header>
"""
import os
import re
import sys

LIMIT = 16
SOURCES = (".h", ".hpp", ".c", ".cpp", ".cc", ".cxx", ".inc", ".ipp")

# Words after which a parenthesis opens an expression or a condition, never a parameter list.
NOT_A_NAME = {
    "if", "for", "while", "switch", "return", "sizeof", "alignof", "alignas", "decltype", "static_assert",
    "noexcept", "throw", "new", "delete", "case", "co_return", "co_yield", "co_await", "typeid", "requires",
    "__attribute__", "__declspec", "asm", "__asm__", "defined", "explicit", "else", "do", "and", "or", "not",
    "static_cast", "const_cast", "reinterpret_cast", "dynamic_cast", "bit_cast",
}
# Words that cannot stand before the name of a declared function (a name after them is called).
NOT_A_TYPE = {"return", "throw", "case", "new", "delete", "else", "do", "goto", "co_return", "co_yield",
              "co_await", "and", "or", "not", "sizeof", "typeid", "operator"}
BUILTIN = {"void", "bool", "char", "char8_t", "char16_t", "char32_t", "wchar_t", "short", "int", "long", "float",
           "double", "signed", "unsigned", "auto", "size_t", "ptrdiff_t"}
LITERAL_WORDS = {"true", "false", "nullptr", "this"}
SPECIFIERS = {"const", "volatile", "struct", "class", "enum", "union", "typename", "register", "constexpr",
              "static", "mutable", "__restrict", "__restrict__", "restrict"}


def blank_out(text):
    """The text with comments, string and character literals and preprocessor lines replaced by blanks
    (line breaks kept, so that line numbers hold). A literal becomes a lone 0."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        ch = text[i]
        if line_start and ch == "#":
            # A preprocessor line, with its continuations.
            j = i
            while j < n and text[j] != "\n":
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    j += 1
                j += 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        if ch == "\n":
            line_start = True
            out.append(ch)
            i += 1
            continue
        if not ch.isspace():
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif ch == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^()\\ ]{0,16})\(', text[i:])
            if not m:
                out.append(ch)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i + m.end())
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append("0" + re.sub(r"[^\n]", " ", text[i + 1:j]))
            i = j
        elif ch in "\"'":
            if ch == "'" and re.search(r"(?<![\w.])\.?\d[\w.']*$", text[max(0, i - 64):i]):
                # A digit separator (1'000), not a character literal.
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != ch and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append("0" + " " * (j - i - 1))
            i = j
        else:
            out.append(ch)
            i += 1
    return "".join(out)


TOKEN = re.compile(r"""
    (?P<name>~?[A-Za-z_]\w*(?:\s*::\s*~?[A-Za-z_]\w*)*)
  | (?P<number>\.?\d[\w.']*(?:[eEpP][+-][\w.]*)?)
  | (?P<punct>::|->\*|->|\.\.\.|<<=|>>=|<=>|&&|\|\||<<|>>|<=|>=|==|!=|\+\+|--|[-+*/%^&|!=<>]=|[^\s\w])
""", re.X)


class Token:
    __slots__ = ("kind", "text", "line", "space_before", "space_after")

    def __init__(self, kind, text, line, space_before, space_after):
        self.kind, self.text, self.line = kind, text, line
        self.space_before, self.space_after = space_before, space_after


def tokens_of(text):
    found = []
    line = 1
    pos = 0
    for m in TOKEN.finditer(text):
        line += text.count("\n", pos, m.start())
        pos = m.start()
        kind = m.lastgroup
        value = re.sub(r"\s+", "", m.group()) if kind == "name" else m.group()
        before = m.start() == 0 or text[m.start() - 1].isspace()
        after = m.end() >= len(text) or text[m.end()].isspace()
        found.append(Token(kind, value, line, before, after))
    return found


def matching(toks, i):
    """Index of the parenthesis closing the one at i (the end of the tokens if none)."""
    depth = 0
    for j in range(i, len(toks)):
        if toks[j].text == "(":
            depth += 1
        elif toks[j].text == ")":
            depth -= 1
            if depth == 0:
                return j
    return len(toks)


def opens_template(toks, k):
    """Whether the < at k opens template arguments: written against a name (vector<int>) or after
    `template`; a comparison stands between spaces."""
    if k == 0:
        return False
    prev = toks[k - 1]
    if prev.kind != "name":
        return False
    return prev.text in ("template", "operator") or not toks[k].space_before


def split_items(toks, lo, hi):
    """The top-level items (lists of tokens) between lo and hi, split at commas outside brackets and
    template arguments."""
    items, current = [], []
    depth = 0  # (), [], {}
    angles = []  # bracket depth at which each open template argument list stands
    k = lo
    while k < hi:
        t = toks[k]
        text = t.text
        if text in ("(", "[", "{"):
            depth += 1
        elif text in (")", "]", "}"):
            depth -= 1
            while angles and angles[-1] > depth:
                angles.pop()
        elif text == "<" and opens_template(toks, k):
            angles.append(depth)
        elif text in (">", ">>") and angles and angles[-1] == depth:
            for _ in range(len(text)):
                if angles and angles[-1] == depth:
                    angles.pop()
        elif text == "," and depth == 0 and not angles:
            items.append(current)
            current = []
            k += 1
            continue
        current.append(t)
        k += 1
    if current or items:
        items.append(current)
    return items


def skip_balanced(item, k, open_text, close_text):
    depth = 0
    while k < len(item):
        if item[k].text == open_text:
            depth += 1
        elif item[k].text == close_text:
            depth -= 1
            if depth == 0:
                return k + 1
        k += 1
    return k


def skip_template_args(item, k):
    """Index after the template arguments opening at k (a <)."""
    depth = 0
    while k < len(item):
        text = item[k].text
        if text == "<":
            depth += 1
        elif text == ">":
            depth -= 1
        elif text == ">>":
            depth -= 2
        elif text in ("(", "["):
            k = skip_balanced(item, k, text, ")" if text == "(" else "]")
            continue
        k += 1
        if depth <= 0:
            return k
    return k


def parameter_shape(item):
    """How the item reads as a parameter: None when it cannot be one (an expression), else "typed" when
    it can only be a parameter (a built-in type, a type and a name, a declarator), "plain" when it could
    as well be an expression (a lone name)."""
    # A default argument does not change the parameter.
    cut = len(item)
    depth = 0
    for k, t in enumerate(item):
        if t.text in ("(", "[", "{", "<"):
            depth += 1
        elif t.text in (")", "]", "}", ">"):
            depth -= 1
        elif t.text == ">>":
            depth -= 2
        elif t.text == "=" and depth <= 0:
            cut = k
            break
    item = item[:cut]
    if not item:
        return None
    if len(item) == 1 and item[0].text == "...":
        return "typed"
    k = 0
    typed = False
    names = 0
    # Attributes before the parameter.
    while k < len(item) and (item[k].text == "__attribute__" or
                             (item[k].text == "[" and k + 1 < len(item) and item[k + 1].text == "[")):
        if item[k].text == "[":
            k = skip_balanced(item, k, "[", "]")
        else:
            k = skip_balanced(item, k + 1, "(", ")")
        typed = True
    # The type: specifiers, then a name (with its template arguments) or built-in words, or decltype(...).
    saw_type = False
    while k < len(item):
        t = item[k]
        if t.kind != "name":
            break
        word = t.text.split("::")[-1]
        if t.text in SPECIFIERS:
            typed = True
            k += 1
            continue
        if t.text in BUILTIN:
            typed = saw_type = True
            k += 1
            continue
        if t.text == "decltype":
            k = skip_balanced(item, k + 1, "(", ")")
            typed = saw_type = True
            continue
        if saw_type:
            break
        if word in NOT_A_TYPE or t.text in NOT_A_NAME or t.text in LITERAL_WORDS:
            return None
        saw_type = True
        names += 1
        k += 1
        # Template arguments, and names nested in the template (typename A<B>::type).
        while k < len(item) and item[k].text == "<" and not item[k].space_before:
            k = skip_template_args(item, k)
            typed = True
            if k + 1 < len(item) and item[k].text == "::" and item[k + 1].kind == "name":
                k += 2
            elif k < len(item) and item[k].text == "::":
                return None
    if not saw_type:
        return None
    # Trailing cv words, then the declarator: *, &, && (written against the type, never between
    # spaces as an operator would be), an optional name, array bounds; or a function declarator.
    while k < len(item):
        t = item[k]
        if t.text in ("const", "volatile", "__restrict", "__restrict__", "restrict"):
            typed = True
            k += 1
        elif t.text in ("*", "&", "&&", "..."):
            if t.space_before and t.space_after and t.text != "...":
                return None
            typed = True
            k += 1
        else:
            break
    if k < len(item) and item[k].text == "(":
        # A function pointer or reference: (*name)(params), or a function type's (params).
        end = skip_balanced(item, k, "(", ")")
        inner = [t.text for t in item[k + 1:end - 1]]
        if inner and (inner[0] in ("*", "&", "&&", "^") or inner[1:3] == ["::", "*"]):
            k = end
            if k < len(item) and item[k].text == "(":
                k = skip_balanced(item, k, "(", ")")
            typed = True
        else:
            return None
    elif k < len(item) and item[k].kind == "name" and "::" not in item[k].text:
        names += 1
        k += 1
    while k < len(item) and item[k].text == "[":
        if names < 2 and not typed:
            return None
        k = skip_balanced(item, k, "[", "]")
        typed = True
    while k < len(item) and item[k].text in ("const", "noexcept", "->"):
        k += 1
    if k != len(item):
        return None
    if names >= 2:
        typed = True
    return "typed" if typed else "plain"


def declarator_context(toks, i):
    """Whether the parenthesis at i stands where a parameter list does: after the name of a declared
    function (a type or a specifier before the name, or a qualified constructor name), after a lambda's
    capture, after the declarator of a function pointer, or after `operator`...()."""
    if i == 0:
        return False
    prev = toks[i - 1]
    if prev.text == "]":
        return True  # a lambda
    if prev.text == ")":
        # (*name)(params): the parenthesis before holds a pointer or reference declarator; operator()(...)
        k = i - 1
        depth = 0
        while k >= 0:
            if toks[k].text == ")":
                depth += 1
            elif toks[k].text == "(":
                depth -= 1
                if depth == 0:
                    break
            k -= 1
        if k + 1 < len(toks) and toks[k + 1].text in ("*", "&", "&&", "^"):
            return True
        if k + 3 < len(toks) and toks[k + 1].kind == "name" and toks[k + 2].text == "::" and toks[k + 3].text == "*":
            return True
        return k > 0 and toks[k - 1].text == "operator"
    if prev.kind != "name" or prev.text in NOT_A_NAME:
        return prev.text == ">" and i >= 2  # a template's name with its arguments
    parts = prev.text.split("::")
    if len(parts) > 1 and parts[-1].lstrip("~") == parts[-2]:
        return True  # an out-of-class constructor or destructor
    if i < 2:
        return True
    before = toks[i - 2]
    if before.kind == "name":
        return before.text.split("::")[-1] not in NOT_A_TYPE
    if before.text == "]" and i >= 3 and toks[i - 3].text == "]":
        return True  # after an attribute
    return before.text in ("*", "&", "&&", ">") and not (before.space_before and before.space_after)


SCOPE_WORDS = {"namespace", "struct", "class", "union", "enum", "extern"}
ACCESS = {"public", "protected", "private"}


def declaration_scopes(toks):
    """For each token, whether it stands where declarations do (a namespace, a class, a linkage block)
    rather than in a function body or an initializer."""
    inside = []
    stack = [True]
    head = 0  # first token of the statement under way
    for i, t in enumerate(toks):
        inside.append(stack[-1])
        if t.text == "{":
            k = head
            while k < i and (toks[k].text in ACCESS or toks[k].text == ":"):
                k += 1
            if k < i and toks[k].text == "template":
                k = skip_template_args(toks, k + 1) if k + 1 < i and toks[k + 1].text == "<" else k + 1
            words = [x.text for x in toks[k:i]]
            stack.append(stack[-1] and bool(words) and words[0] in SCOPE_WORDS and "(" not in words and
                         "=" not in words)
            head = i + 1
        elif t.text == "}":
            if len(stack) > 1:
                stack.pop()
            head = i + 1
        elif t.text == ";":
            head = i + 1
    return inside


def parameter_lists(text):
    """(line, name, parameter count) of each parameter list of the source text."""
    toks = tokens_of(blank_out(text))
    in_scope = declaration_scopes(toks)
    found = []
    for i, t in enumerate(toks):
        if t.text != "(":
            continue
        prev = toks[i - 1] if i else None
        if prev is not None and prev.kind == "name" and prev.text in NOT_A_NAME:
            continue
        if prev is not None and prev.text == "operator":
            continue  # the name of operator()
        end = matching(toks, i)
        items = split_items(toks, i + 1, end)
        if not items or (len(items) == 1 and [x.text for x in items[0]] == ["void"]):
            continue
        shapes = [parameter_shape(item) for item in items]
        if None in shapes:
            continue
        # Names alone read as a parameter list only where functions are declared: in a function body
        # `Frame fr(in, out)` is a variable.
        if "typed" not in shapes and not (in_scope[i] and declarator_context(toks, i)):
            continue
        if prev is None:
            name = "(parameter list)"
        elif i >= 2 and toks[i - 2].text == "operator":
            name = "operator" + prev.text
        elif prev.kind == "name" and prev.text not in BUILTIN:
            name = prev.text
        elif prev.text == "]":
            name = "(lambda)"
        else:
            name = "(function type)"
        found.append((t.line, name, len(items)))
    return found


def exported_names(header):
    with open(header, encoding="utf-8", errors="replace") as f:
        text = f.read()
    # Preprocessor lines stay: the exported declarations stand outside them, the macro's definition
    # inside them names nothing.
    code = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    code = re.sub(r"//[^\n]*", " ", code)
    return set(re.findall(r"^\s*CORVANE_API\b[^;{(]*?\b([A-Za-z_]\w*)\s*\(", code, flags=re.M))


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    folder, header = sys.argv[1], sys.argv[2]
    names = exported_names(header)
    if not names:
        print(f"{header}: no exported entry point found (CORVANE_API)")
        return 2
    # An entry point keeps the list the header gives it; a function of another scope, or of another
    # list, that shares its name is counted as any other.
    with open(header, encoding="utf-8", errors="replace") as f:
        exported = {name: count for _, name, count in parameter_lists(f.read()) if name in names}
    over = []
    for root, _, files in os.walk(folder):
        for file in sorted(files):
            if not file.endswith(SOURCES):
                continue
            path = os.path.join(root, file)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for line, name, count in parameter_lists(text):
                if count > LIMIT and exported.get(name) != count:
                    over.append(f"{path}:{line}: {name} takes {count} parameters (more than {LIMIT})")
    for entry in sorted(over):
        print(entry)
    if over:
        print(f"{len(over)} parameter lists above {LIMIT}: group the arguments into structs")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
