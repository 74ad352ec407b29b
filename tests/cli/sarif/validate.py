#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Validates a SARIF log against the SARIF 2.1.0 JSON schema.

    validate.py SCHEMA LOG

Exit status: 0 valid; 1 invalid (every violation is printed); 77 when the
jsonschema module is missing (Debian: python3-jsonschema).
"""
import json
import sys

SKIP = 77


def main():
    schema_path, log_path = sys.argv[1], sys.argv[2]
    try:
        import jsonschema
    except ImportError:
        print("the jsonschema module is missing (Debian: python3-jsonschema)")
        return SKIP
    with open(schema_path, encoding="utf-8") as f:
        schema = json.load(f)
    with open(log_path, encoding="utf-8") as f:
        log = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    errors = sorted(validator_class(schema).iter_errors(log), key=lambda e: list(e.path))
    for error in errors:
        print("/".join(str(p) for p in error.path) + ": " + error.message)
    if errors:
        return 1
    print("valid SARIF 2.1.0: %d results" % len(log["runs"][0]["results"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
