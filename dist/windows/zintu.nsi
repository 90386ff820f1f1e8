; The Windows installer of Zintu, made on Linux with makensis (Debian's
; package nsis). It installs for the user who runs it, without administrator
; rights, into %LOCALAPPDATA%\Programs\Zintu, puts "Zintu" into that user's
; Start menu and registers an uninstaller under HKCU, where "Apps" in the
; Windows settings finds it. The uninstaller leaves the player's sessions and
; settings (%APPDATA%\zintu) in place unless asked to remove them; silently
; (/S) it always keeps them.
;
; makensis reads this file as UTF-8 (the German texts):
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=<version> -DSOURCE_DIR=<folder> -DOUTFILE=<setup.exe> \
;            [-DLICENSE_FILE=<file>] [-DFILE_VERSION=<a.b.c.d>] dist/windows/zintu.nsi
;
; SOURCE_DIR holds the files to install, zintu.exe and info.txt among them,
; all directly in it (no sub-folders). scripts/package-windows.sh prepares it
; and calls makensis.

Unicode true
; The 64-bit stub: the program is 64-bit, and the 32-bit stub needs a 32-bit
; Windows layer that a 64-bit-only Wine does not have.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!ifndef VERSION
    !error "makensis -DVERSION=<version> is missing"
!endif
!ifndef SOURCE_DIR
    !error "makensis -DSOURCE_DIR=<folder with zintu.exe> is missing"
!endif
!ifndef OUTFILE
    !define OUTFILE "zintu-${VERSION}-setup.exe"
!endif
!ifndef LICENSE_FILE
    !define LICENSE_FILE "${__FILEDIR__}/../../LICENSE"
!endif

!define PROGRAM_EXE "zintu.exe"
!define PUBLISHER "Die Entwickler von Zintu"
!define WEBSITE "https://www.example.org/"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintu"
!define START_MENU_LINK "$SMPROGRAMS\Zintu.lnk"
; Where the program keeps the journals of its sessions and its settings
; (zintu.ini): Qt's folder for application data, named in lower case.
!define DATA_FOLDER "$APPDATA\zintu"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"

Name "Zintu"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zintu"
; A new version goes where the last one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Zintu ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!ifdef FILE_VERSION
    VIProductVersion "${FILE_VERSION}"
    VIFileVersion "${FILE_VERSION}"
    VIAddVersionKey /LANG=1031 "ProductName" "Zintu"
    VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
    VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
    VIAddVersionKey /LANG=1031 "FileDescription" "Installation von Zintu ${VERSION}"
    VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
    VIAddVersionKey /LANG=1031 "LegalCopyright" "GNU General Public License, Version 3 oder neuer"
!endif

; The files to install, one `!insertmacro ZINTU_FILE "<name>"` a line, listed
; when the installer is made; the installer copies them and the uninstaller
; removes exactly these, so that it never deletes what else lies in the folder.
!tempfile FILE_LIST
!if ! /FileExists "${SOURCE_DIR}/${PROGRAM_EXE}"
    !error "${SOURCE_DIR} holds no ${PROGRAM_EXE}"
!endif
!system `find "${SOURCE_DIR}" -mindepth 1 -maxdepth 1 -type f -printf '!insertmacro ZINTU_FILE "%f"$\n' | sort >"${FILE_LIST}"` = 0

; --- pages -------------------------------------------------------------------

!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "Willkommen bei Zintu ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert Zintu auf Ihrem Computer.$\r$\n$\r$\nZintu wird nur für Sie eingerichtet. Dafür sind keine Administratorrechte nötig; andere Benutzer dieses Computers sehen das Programm nicht.$\r$\n$\r$\nLäuft Zintu gerade, beenden Sie es bitte vorher. Ist Zintu schon installiert, wird es ersetzt; Ihre gespeicherten Sitzungen und Einstellungen bleiben erhalten.$\r$\n$\r$\nKlicken Sie auf Weiter, um fortzufahren."
!insertmacro MUI_PAGE_WELCOME

; The GNU GPL asks for no acceptance: the page shows it, "Weiter" goes on.
!define MUI_PAGE_HEADER_TEXT "Lizenz"
!define MUI_PAGE_HEADER_SUBTEXT "Die Bedingungen, unter denen Sie Zintu benutzen und weitergeben dürfen."
!define MUI_LICENSEPAGE_TEXT_TOP "Zintu ist freie Software unter der GNU General Public License."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Sie dürfen Zintu benutzen, weitergeben und verändern, wenn Sie sich dabei an diese Lizenz halten. Um das Programm nur zu benutzen, müssen Sie ihr nicht zustimmen."
!define MUI_LICENSEPAGE_BUTTON "&Weiter >"
!insertmacro MUI_PAGE_LICENSE "${LICENSE_FILE}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "Zintu ist installiert"
!define MUI_FINISHPAGE_TEXT "Sie finden das Programm im Startmenü unter „Zintu“.$\r$\n$\r$\nKlicken Sie auf Fertigstellen, um den Assistenten zu schließen."
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Zintu starten"
!insertmacro MUI_PAGE_FINISH

UninstPage custom un.DataPageShow un.DataPageLeave
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

; --- installing ----------------------------------------------------------------

Section "Zintu"
    SetOutPath "$INSTDIR"
    !macro ZINTU_FILE NAME
        File "${SOURCE_DIR}/${NAME}"
    !macroend
    !include "${FILE_LIST}"
    !macroundef ZINTU_FILE
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; Made while $INSTDIR is the output folder: the program starts there.
    CreateShortcut "${START_MENU_LINK}" "$INSTDIR\${PROGRAM_EXE}" "" "$INSTDIR\${PROGRAM_EXE}" 0 \
        SW_SHOWNORMAL "" "Eine Roulette-Permanenz aufzeichnen und nach den einfachen Chancen auswerten"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Zintu"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_EXE},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, as "Apps" shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; --- uninstalling ----------------------------------------------------------------

Var DeleteData
Var DeleteDataBox

; A page of its own, before the confirmation: the player's data stays unless
; the box is ticked. A silent uninstall shows no pages and keeps the data.
Function un.DataPageShow
    !insertmacro MUI_HEADER_TEXT "Ihre Sitzungen und Einstellungen" \
        "Wählen Sie, ob Ihre gespeicherten Daten erhalten bleiben sollen."
    nsDialogs::Create 1018
    Pop $0
    ${If} $0 == error
        Abort
    ${EndIf}
    ${NSD_CreateLabel} 0 0 100% 60u "Zintu hebt den Verlauf Ihrer Sitzungen und seine Einstellungen in einem eigenen Ordner auf:$\r$\n$\r$\n${DATA_FOLDER}$\r$\n$\r$\nOhne Häkchen bleibt dieser Ordner erhalten: Installieren Sie Zintu später wieder, finden Sie dort alles vor."
    Pop $0
    ${NSD_CreateCheckbox} 0 70u 100% 12u "Auch meine gespeicherten Sitzungen und Einstellungen &löschen"
    Pop $DeleteDataBox
    ${If} $DeleteData == ${BST_CHECKED}
        ${NSD_Check} $DeleteDataBox
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function un.DataPageLeave
    ${NSD_GetState} $DeleteDataBox $DeleteData
FunctionEnd

Section "Uninstall"
    !macro ZINTU_FILE NAME
        Delete "$INSTDIR\${NAME}"
    !macroend
    !include "${FILE_LIST}"
    !macroundef ZINTU_FILE
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: the folder may hold files of the player's own.
    RMDir "$INSTDIR"

    Delete "${START_MENU_LINK}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    ${If} $DeleteData == ${BST_CHECKED}
        DetailPrint "Gespeicherte Sitzungen und Einstellungen werden gelöscht: ${DATA_FOLDER}"
        RMDir /r "${DATA_FOLDER}"
    ${EndIf}
SectionEnd

!delfile "${FILE_LIST}"
