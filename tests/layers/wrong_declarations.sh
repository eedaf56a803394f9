#!/usr/bin/env bash
# Runs scripts/check-layers on copies of the build's library table, each with
# one declaration made wrong, and expects it to fail with the matching report.
# Usage: wrong_declarations.sh BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
table=$1/quillet-libraries.tsv
work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Fields: library, layer, archive, PUBLIC links, PRIVATE links, sources.
cases=(
  'an arrow up|$1 == "ql_frameworkcore" { $5 = $5 " ql_app" }|ql_frameworkcore \(base\) declares ql_app \(app\), a layer above it'
  'an unused link|$1 == "ql_documentmodel" { $5 = $5 " ql_qlscript" }|ql_documentmodel declares ql_qlscript but neither includes nor calls it'
  'an undeclared include|$1 == "ql_framework" { sub(/ql_frameworkcore/, "", $4) }|ql_framework does not declare ql_frameworkcore, yet framework/[^ ]* includes framework/'
  'an undeclared call|$1 == "ql_framework" { sub(/ql_frameworkcore/, "", $4); $6 = "" }|ql_framework does not declare ql_frameworkcore, yet calls '
  'a PRIVATE link its headers need|$1 == "ql_framework" { sub(/ql_frameworkcore/, "", $4); $5 = $5 " ql_frameworkcore" }|ql_framework links ql_frameworkcore PRIVATE, yet framework/[^ ]*\.h includes'
  'a circle|$1 == "ql_frameworkcore" { $5 = $5 " ql_framework" }|go round in a circle: '
)
failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name edit expected <<<"$entry"
  mkdir -p "$work/build"
  awk -F '\t' -v OFS='\t' "$edit { } { print }" "$table" >"$work/build/quillet-libraries.tsv"
  if report=$(scripts/check-layers "$work/build" 2>&1); then
    echo "not caught: $name" >&2
    failed=1
  elif ! grep -qE "$expected" <<<"$report"; then
    printf 'caught %s with another report:\n%s\n' "$name" "$report" >&2
    failed=1
  fi
done
exit $failed
