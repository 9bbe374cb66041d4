"""Probes of the parameter count check: a small library beside the real exported header, one source per
probe; 17 parameters fail wherever they are declared, 16 pass, and so do the exported entry points, calls
and the commas of comments, literals, default arguments and template arguments.

usage: check_parameter_counts_probes.py <exported header>
"""
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def params(n, start=0):
    """n parameters: double p0, ..., written one a line as the library's sources have them."""
    return ",\n    ".join(f"double p{k}" for k in range(start, start + n))


def names(n):
    return ", ".join(f"p{k}" for k in range(n))


TRICKY_16 = """// f(a, b, c) in a comment
/* and (x, y) in another */
void tricky(double a = sp(0.5),                 // (one, two)
            int b = std::max(1, 2),
            const std::map<int, std::vector<int>>& m = {},
            std::array<double, 3> v = {1.0, 2.0, 3.0},
            const char* word = "a, b, (c",
            char comma = ',',
            long big = 1'000'000,
            double (*f)(double, double) = nullptr,
            std::function<void(int, int)> g = {},
            typename Table<int, 2>::row r = {},
            [[maybe_unused]] int unused = 0,
            double (&arr)[3] = kThree,
            unsigned long long bits = 0,
            const Sc17Flaw& flaw = Sc17Flaw{.a = 1, .c = 2},
            bool flag = (1 < 2),
            int last = sizeof(int, int));
"""

PROBES = [
    # (what, source text, whether the check passes)
    ("a function of 16 parameters", f"void sixteen({params(16)});\n", True),
    ("a function of 17 parameters", f"void seventeen({params(17)});\n", False),
    ("a definition of 17 parameters", f"namespace corvane {{\nvoid seventeen({params(17)})\n{{\n}}\n}}\n", False),
    ("16 parameters with commas in comments, literals, defaults and template arguments", TRICKY_16, True),
    ("the same with a 17th parameter", TRICKY_16.replace("int last", "int extra, int last"), False),
    ("a member function of 17 parameters",
     f"struct S {{\n    double member({params(17)}) const;\n}};\n", False),
    ("a constructor of 17 parameters", f"class C {{\npublic:\n    C({params(17)});\n}};\n", False),
    ("a lambda of 17 parameters", f"void f()\n{{\n    auto g = []({params(17)}) {{ return p0; }};\n}}\n", False),
    ("a function pointer parameter of 17", f"void take(int n, void (*callback)({params(17)}));\n", False),
    ("an alias of a function pointer of 17", f"using Callback = void (*)({params(17)});\n", False),
    ("a typedef of a function pointer of 17", f"typedef double (*Fn)({params(17)});\n", False),
    ("a function type of 17 in template arguments", f"std::function<void({params(17)})> hold;\n", False),
    ("a template function of 17", f"template <typename T, int N>\nT pick(const T& t, {params(16)});\n", False),
    ("a call of 17 arguments",
     f"void f()\n{{\n    stop_detail(\"%g %g\", {names(16)});\n    g({names(17)});\n}}\n", True),
    ("a variable built from 17 values", f"void f()\n{{\n    Frame fr({names(17)});\n}}\n", True),
    ("a preprocessor macro of 17 parameters", f"#define MACRO({names(17)}) \\\n    (p0)\n", True),
    ("the exported entry points, declared and defined with their own lists",
     f"extern \"C\" void CORVANE_V4({params(54)})\n{{\n}}\n"
     f"void load_scaling_v4({params(21)})\n{{\n}}\n", True),
    ("an internal function that shares an entry point's name, with a list of its own",
     f"namespace corvane {{\nvoid load_scaling_v4({params(17)});\n}}\n", False),
    ("a member function named as an entry point, defined out of its class",
     f"void S::CORVANE_V4({params(54)})\n{{\n}}\n", False),
    ("a non-exported function named in a comment of the exported header", None, False),
]


def check(header, source, extra_header_text=None):
    """Exit status of the check on a library of the real exported header and one source file."""
    with tempfile.TemporaryDirectory() as work:
        library = os.path.join(work, "library")
        os.makedirs(os.path.join(library, "include"))
        os.makedirs(os.path.join(library, "probe"))
        copied = os.path.join(library, "include", "corvane.h")
        shutil.copyfile(header, copied)
        if extra_header_text:
            with open(copied, "a", encoding="utf-8") as f:
                f.write(extra_header_text)
        if source is not None:
            with open(os.path.join(library, "probe", "probe.cpp"), "w", encoding="utf-8") as f:
                f.write(source)
        run = subprocess.run([sys.executable, os.path.join(HERE, "check_parameter_counts.py"), library, copied],
                             capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr


def main():
    header = sys.argv[1]
    failed = 0
    code, output = check(header, None)
    if code != 0:
        print(f"probe failed: the real exported header alone does not pass:\n{output}")
        failed += 1
    for what, source, passes in PROBES:
        extra = None
        if source is None:
            # Named CORVANE_API in a comment, declared without it: not an entry point.
            extra = f"/* CORVANE_API void hidden(...) */\nvoid hidden({params(17)});\n"
        code, output = check(header, source, extra)
        if code not in (0, 1):
            print(f"probe failed: {what}: the check did not run:\n{output}")
            failed += 1
        elif (code == 0) != passes:
            print(f"probe failed: {what}: the check {'fails' if passes else 'passes'}\n{output}")
            failed += 1
    print(f"{len(PROBES) + 1 - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
