"""The options of a test program that unittest runs: each required, given as --NAME VALUE; what is
left is unittest's own (a test's name, say)."""

import argparse
import sys


def test_options(doc, *names):
    """The options named, parsed from the command line of the program that doc describes, and the
    arguments for unittest.main."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    for name in names:
        parser.add_argument(f"--{name}", required=True)
    options, rest = parser.parse_known_args()
    return options, [sys.argv[0], *rest]
