#!/usr/bin/env bash
# Checks that the package deb_pack.sh made in OUT-DIR declares the Qt and SDL_mixer
# libraries it needs and holds the program where Debian puts games, its data, its launcher (which
# starts it there), its software-centre entry, its icons, its copyright, changelog and manual
# pages, then unpacks it into a folder and runs the real-window check on the program there,
# which must find its data beside itself. Exits 77 (skipped) where the Debian tools are missing.
#   deb_package.sh OUT-DIR APP-ID "ICON-SIDES" GRABBER SCREENSHOT.png
set -u
out=$1
id=$2
sides=$3
grabber=$4
screenshot=$5

. "$(dirname "$0")/deb_packed.sh"
packed_deb "$out" dpkg-deb
echo "package: $(basename "$package")"

failed=0
depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in 'libqt6widgets6' 'libqt6gui6' 'libqt6core6' 'libsdl2-mixer-2\.0-0' 'qt6-qpa-plugins'; do
    if ! grep -Eq "(^|, )$library( |,|$)" <<<"$depends"; then
        echo "FAIL: Depends does not name $library"
        failed=1
    fi
done

dpkg-deb -c "$package" | awk '{print $NF}' >"$work/contents"
expected=(
    ./usr/games/velmora
    ./usr/share/velmora/drive_c/cam.bmp
    ./usr/share/doc/velmora/copyright
    ./usr/share/doc/velmora/changelog.gz
    ./usr/share/man/man6/velmora.6.gz
    ./usr/share/man/pt_BR/man6/velmora.6.gz
    "./usr/share/applications/$id.desktop"
    "./usr/share/metainfo/$id.metainfo.xml"
)
for side in $sides; do
    expected+=("./usr/share/icons/hicolor/${side}x${side}/apps/$id.png")
done
for file in "${expected[@]}"; do
    if ! grep -qxF "$file" "$work/contents"; then
        echo "FAIL: the package does not hold $file"
        failed=1
    fi
done

mkdir "$work/root"
dpkg-deb -x "$package" "$work/root"
if command -v file >/dev/null 2>&1; then
    for side in $sides; do
        icon="$work/root/usr/share/icons/hicolor/${side}x${side}/apps/$id.png"
        if ! file "$icon" | grep -q "PNG image data, $side x $side, 8-bit/color RGBA"; then
            echo "FAIL: the ${side}x${side} icon is $(file -b "$icon")"
            failed=1
        fi
    done
fi
if command -v appstreamcli >/dev/null 2>&1; then
    # The installed tree as a whole: the entry and the launcher it names.
    if ! appstreamcli validate-tree --no-net "$work/root"; then
        echo "FAIL: the installed tree does not hold together"
        failed=1
    fi
fi
exec_line=$(grep '^Exec=' "$work/root/usr/share/applications/$id.desktop")
if [ "$exec_line" != "Exec=/usr/games/velmora" ]; then
    echo "FAIL: the launcher says $exec_line"
    failed=1
fi
[ "$failed" -eq 0 ] || exit 1

"$(dirname "$0")/real_window.sh" "$work/root/usr/games/velmora" "$grabber" "$screenshot"
