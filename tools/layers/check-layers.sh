#!/usr/bin/env bash
# Fails when an #include in src/ goes against the layer order written in the README's
# architecture section: a folder may include itself and the folders after it in the order, and
# the leaf headers named there from any game folder.
# Usage: check-layers.sh [REPOSITORY]   (default: the repository this script is in)
set -euo pipefail
repo="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
readme="$repo/README.md"

order_line=$(grep -m1 '^shell → ' "$readme") || {
  echo "$readme: no layer order (a line starting 'shell → ')" >&2
  exit 2
}
read -ra layers <<<"${order_line//→/ }"
# The leaves: the paragraph that starts "Open to every game folder:".
leaves=$(awk '/^Open to every game folder:/ { on = 1 } on && /^$/ { exit } on' "$readme" |
  grep -oE '[a-z]+/[A-Za-z0-9_]+\.h' || true)

declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
engine_rank=${rank[engine]}

is_leaf() { grep -qxF "$1" <<<"$leaves"; }

status=0
while IFS= read -r -d '' file; do
  relative=${file#"$repo/src/"}
  folder=${relative%%/*}
  [ -n "${rank[$folder]+set}" ] || continue
  while IFS=: read -r line included; do
    target=${included%%/*}
    [ -n "${rank[$target]+set}" ] || continue
    if ((rank[$target] >= rank[$folder])); then
      # A leaf stays a leaf: it reaches nothing of the game but other leaves and display.
      if is_leaf "$relative" && ((rank[$target] < rank[display])) && ! is_leaf "$included"; then
        echo "src/$relative:$line: leaf header includes $included"
        status=1
      fi
      continue
    fi
    if ((rank[$folder] < engine_rank)) && is_leaf "$included"; then
      continue
    fi
    echo "src/$relative:$line: $folder may not include $included"
    status=1
  done < <(grep -noE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][^">]+[">]' "$file" |
    sed -E 's/^([0-9]+):.*include[[:space:]]*["<]([^">]+)[">].*/\1:\2/')
done < <(find "$repo/src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((status == 0)); then
  echo "layers: every include in src/ follows the order in README.md"
fi
exit $status
