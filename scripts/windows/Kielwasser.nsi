; The setup program of Kielwasser for 64-bit Windows, made by scripts/windows/package with makensis:
;   makensis -DVERSION=4.7.2 -DSOURCE=<program folder> -DFILES=<file list> -DOUTFILE=<setup.exe> Kielwasser.nsi
; It installs the program folder into "Program Files", adds the Start-menu entries and opens a
; regatta's main file (.r47) with the program on a double click. The uninstaller removes exactly the
; files it installed (FILES lists them), never what the user put there. The settings and the user's
; copies of the example data live in the user's AppData folders, which an uninstall leaves alone.

; A 64-bit setup program, as the program it installs (it also runs where Wine has no 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "Kielwasser"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kielwasser"
!define FILE_CLASS "Kielwasser.Regatta"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileDescription" "Einrichtung von ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Kielwasser"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\kielwasser.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Kielwasser jetzt starten"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Kielwasser braucht ein 64-Bit-Windows."
        Abort
    ${EndIf}
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Kielwasser" SecProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "${SOURCE}/*.*"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"

    SetShellVarContext all
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Kielwasser.lnk" "$INSTDIR\kielwasser.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Benutzerhandbuch.lnk" "$INSTDIR\KW47bHilfe.html"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Kielwasser entfernen.lnk" "$INSTDIR\Deinstallieren.exe"

    ; A double click on a regatta's main file opens it in the program.
    WriteRegStr HKLM "Software\Classes\.r47" "" "${FILE_CLASS}"
    WriteRegStr HKLM "Software\Classes\${FILE_CLASS}" "" "Kielwasser-Regatta"
    WriteRegStr HKLM "Software\Classes\${FILE_CLASS}\DefaultIcon" "" "$INSTDIR\kielwasser.exe,0"
    WriteRegStr HKLM "Software\Classes\${FILE_CLASS}\shell\open\command" "" '"$INSTDIR\kielwasser.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kielwasser.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${PRODUCT}\Kielwasser.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Benutzerhandbuch.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Kielwasser entfernen.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"

    ; The file association goes only while it still names this program.
    ReadRegStr $0 HKLM "Software\Classes\.r47" ""
    StrCmp $0 "${FILE_CLASS}" 0 +2
        DeleteRegKey HKLM "Software\Classes\.r47"
    DeleteRegKey HKLM "Software\Classes\${FILE_CLASS}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    !include "${FILES}"
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
SectionEnd
