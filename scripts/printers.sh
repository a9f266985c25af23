#!/usr/bin/env bash
# Makes sure a print server runs and offers a PDF queue (cups-pdf), which
# the printing tests print to. The PDFs land in the user's ~/PDF.
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    $sudo /usr/sbin/cupsd
    for _ in $(seq 50); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        sleep 0.2
    done
fi
if ! lpstat -v 2>/dev/null | grep -q ': cups-pdf:'; then
    $sudo lpadmin -p PDF -v cups-pdf:/ -E -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
fi
lpstat -d 2>/dev/null | grep -q 'system default destination:' || $sudo lpadmin -d PDF
