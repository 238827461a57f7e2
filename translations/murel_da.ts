<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="da">
<context>
    <name>murel::AtomicFile</name>
    <message>
        <source>Unable to write to %1
%2</source>
        <translation>Kan ikke skrive til %1
%2</translation>
    </message>
</context>
<context>
    <name>murel::DataFile</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Kan ikke åbne filen %1</translation>
    </message>
</context>
<context>
    <name>murel::LayoutLimits</name>
    <message>
        <source>The layout nests objects deeper than %1 levels; these records are left out: %2.</source>
        <translation>Layoutet lægger objekter dybere end %1 niveauer inden i hinanden; disse poster er udeladt: %2.</translation>
    </message>
    <message>
        <source>The layout nests objects deeper than %1 levels; these records are left out: %2 and %3 more.</source>
        <translation>Layoutet lægger objekter dybere end %1 niveauer inden i hinanden; disse poster er udeladt: %2 og %3 til.</translation>
    </message>
    <message>
        <source>The layout holds more than %1 objects to build.</source>
        <translation>Layoutet indeholder mere end %1 objekter at bygge.</translation>
    </message>
</context>
<context>
    <name>murel::Text</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; er ikke et gyldigt heltal</translation>
    </message>
</context>
<context>
    <name>murel::platform::PageOrder</name>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Listeindeks uden for grænserne (%1)</translation>
    </message>
    <message>
        <source>%1 is an invalid PageIndex value.  PageIndex must be between 0 and %2</source>
        <translation>%1 er en ugyldig PageIndex-værdi.  PageIndex skal være mellem 0 og %2</translation>
    </message>
</context>
<context>
    <name>murel::platform::Pictures</name>
    <message>
        <source>Metafile is not valid</source>
        <translation>Metafilen er ugyldig</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>JPEG-fejl #%1</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Bitmapbilledet er ugyldigt</translation>
    </message>
</context>
<context>
    <name>murel::viewer::CardBuilder</name>
    <message>
        <source>The layout record &apos;%1&apos; is placed inside itself.</source>
        <translation>Layoutposten &apos;%1&apos; er placeret inden i sig selv.</translation>
    </message>
    <message>
        <source>The layout record &apos;%1&apos; has the object id %2, which is not below the next object id %3.</source>
        <translation>Layoutposten &apos;%1&apos; har objekt-id&apos;et %2, som ikke er mindre end næste objekt-id %3.</translation>
    </message>
    <message>
        <source>Invalid class typecast</source>
        <translation>Ugyldig typekonvertering af klasse</translation>
    </message>
    <message>
        <source>The layout has no detail card.</source>
        <translation>Layoutet har intet detaljekort.</translation>
    </message>
</context>
<context>
    <name>murel::viewer::CardPrinting</name>
    <message>
        <source>Print Card…</source>
        <translation>Udskriv kort…</translation>
    </message>
    <message>
        <source>Save Card as PDF…</source>
        <translation>Gem kort som PDF…</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Printeren kunne ikke startes.</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-filer (*.pdf)</translation>
    </message>
</context>
<context>
    <name>murel::viewer::CardCopy</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopiér</translation>
    </message>
    <message>
        <source>Copied &quot;%1&quot;</source>
        <translation>Kopieret &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>murel::viewer::CardWindow</name>
    <message>
        <source>Send mail</source>
        <translation>Send e-mail</translation>
    </message>
    <message>
        <source>Send mail to %1</source>
        <translation>Send e-mail til %1</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Felt</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Billede</translation>
    </message>
</context>
<context>
    <name>murel::viewer::FilterCombo</name>
    <message numerus="yes">
        <source>%n values</source>
        <translation>
            <numerusform>%n værdi</numerusform>
            <numerusform>%n værdier</numerusform>
        </translation>
    </message>
    <message>
        <source>(more values than the list can hold; the first lines&apos; values are shown)</source>
        <translation>(flere værdier end listen kan rumme; de første linjers værdier vises)</translation>
    </message>
</context>
<context>
    <name>murel::viewer::KRunnerProvider</name>
    <message>
        <source>Show all in Murel</source>
        <translation>Vis alle i Murel</translation>
    </message>
</context>
<context>
    <name>murel::viewer::ListPrint</name>
    <message>
        <source>Search: %1</source>
        <translation>Søgning: %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Side %1 af %2</translation>
    </message>
</context>
<context>
    <name>murel::viewer::MailLink</name>
    <message>
        <source>Unable to launch mail client!</source>
        <translation>Kan ikke starte e-mailprogrammet!</translation>
    </message>
</context>
<context>
    <name>murel::viewer::ResultPrinting</name>
    <message>
        <source>Printing page %1 of %2…</source>
        <translation>Udskriver side %1 af %2…</translation>
    </message>
    <message numerus="yes">
        <source>Printed %n pages.</source>
        <translation>
            <numerusform>Udskrev %n side.</numerusform>
            <numerusform>Udskrev %n sider.</numerusform>
        </translation>
    </message>
    <message>
        <source>Export Result as PD&amp;F…</source>
        <translation>Eksportér resultat som PD&amp;F…</translation>
    </message>
    <message>
        <source>Export Selected Rows as P&amp;DF…</source>
        <translation>Eksportér markerede rækker som P&amp;DF…</translation>
    </message>
    <message>
        <source>Print Pre&amp;view…</source>
        <translation>&amp;Vis udskrift…</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Udskriv…</translation>
    </message>
    <message>
        <source>The result list is empty: there is nothing to print.</source>
        <translation>Resultatlisten er tom: der er intet at udskrive.</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Printeren kunne ikke startes.</translation>
    </message>
    <message>
        <source>No rows are selected.</source>
        <translation>Ingen rækker er markeret.</translation>
    </message>
    <message>
        <source>The result list is empty: there is nothing to export.</source>
        <translation>Resultatlisten er tom: der er intet at eksportere.</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-filer (*.pdf)</translation>
    </message>
    <message numerus="yes">
        <source>Exporting %n rows…</source>
        <translation>
            <numerusform>Eksporterer %n række…</numerusform>
            <numerusform>Eksporterer %n rækker…</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n rows to %1</source>
        <translation>
            <numerusform>Eksporterede %n række til %1</numerusform>
            <numerusform>Eksporterede %n rækker til %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>murel::viewer::Refresh</name>
    <message>
        <source>Not updated: %1 cannot be reached. The data shown stay as they were.</source>
        <translation>Ikke opdateret: %1 kan ikke nås. De viste data er uændrede.</translation>
    </message>
    <message>
        <source>Not updated: %1</source>
        <translation>Ikke opdateret: %1</translation>
    </message>
    <message>
        <source>Not updated: %1 could not be copied.</source>
        <translation>Ikke opdateret: %1 kunne ikke kopieres.</translation>
    </message>
    <message>
        <source>Updated %1: %2 entries</source>
        <translation>Opdateret %1: %2 poster</translation>
    </message>
</context>
<context>
    <name>murel::viewer::ShareLogin</name>
    <message>
        <source>Sign in to %1</source>
        <translation>Log på %1</translation>
    </message>
    <message>
        <source>The server of %1 wants a user name and password.</source>
        <translation>Serveren for %1 vil have et brugernavn og en adgangskode.</translation>
    </message>
    <message>
        <source>&amp;User:</source>
        <translation>&amp;Bruger:</translation>
    </message>
    <message>
        <source>&amp;Domain:</source>
        <translation>&amp;Domæne:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Adgangskode:</translation>
    </message>
</context>
<context>
    <name>murel::viewer::Startup</name>
    <message>
        <source>%1 (share not mounted)</source>
        <translation>%1 (det delte drev er ikke monteret)</translation>
    </message>
    <message>
        <source>Waiting for %1: no answer for %2 s, old copies after %3 s…</source>
        <translation>Venter på %1: intet svar i %2 s, gamle kopier efter %3 s…</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Hukommelsen er opbrugt.</translation>
    </message>
    <message>
        <source>Nothing to show: no configuration file. Tried %1 and the copy %2.</source>
        <translation>Intet at vise: ingen konfigurationsfil. Prøvede %1 og kopien %2.</translation>
    </message>
    <message>
        <source>No locator file Murel.ini in %1.</source>
        <translation>Ingen henvisningsfil Murel.ini i %1.</translation>
    </message>
    <message>
        <source>Locator: %1.</source>
        <translation>Henvisningsfil: %1.</translation>
    </message>
    <message>
        <source>Nothing to show: the configuration %1 names no data file and there is no copy %2.</source>
        <translation>Intet at vise: konfigurationen %1 angiver ingen datafil, og der er ingen kopi %2.</translation>
    </message>
    <message>
        <source>Nothing to show: no data file. Tried %1 and the copy %2.</source>
        <translation>Intet at vise: ingen datafil. Prøvede %1 og kopien %2.</translation>
    </message>
    <message>
        <source>the share was mounted, but its folder did not appear (is gvfsd-fuse running?)</source>
        <translation>drevet blev tilsluttet, men dets mappe kom ikke frem (kører gvfsd-fuse?)</translation>
    </message>
    <message>
        <source>The share %1 is not mounted, so Murel shows the copies of its last start (if there are any).</source>
        <translation>Drevet %1 er ikke tilsluttet, så Murel viser kopierne fra sidste start (hvis der er nogen).</translation>
    </message>
    <message>
        <source>The server wants a user name and password.</source>
        <translation>Serveren vil have et brugernavn og en adgangskode.</translation>
    </message>
    <message>
        <source>Mounting it failed (%1).</source>
        <translation>Det kunne ikke tilsluttes (%1).</translation>
    </message>
    <message>
        <source>Open %1 in the file manager to mount it (sign in if asked), then start Murel again.</source>
        <translation>Åbn %1 i filhåndteringen for at tilslutte det (log på, hvis du bliver spurgt), og start så Murel igen.</translation>
    </message>
</context>
<context>
    <name>murel::viewer::StatusFormat</name>
    <message>
        <source>Format &apos;%1&apos; invalid or incompatible with argument</source>
        <translation>Formatet &apos;%1&apos; er ugyldigt eller passer ikke til argumentet</translation>
    </message>
</context>
<context>
    <name>murel::viewer::TForm1</name>
    <message>
        <source>Loading</source>
        <translation>Indlæser</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fil</translation>
    </message>
    <message>
        <source>&amp;Export Result…</source>
        <translation>&amp;Eksportér resultat…</translation>
    </message>
    <message>
        <source>Export &amp;Selected Rows…</source>
        <translation>Eksportér &amp;markerede rækker…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Afslut</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Rediger</translation>
    </message>
    <message>
        <source>&amp;Copy Rows</source>
        <translation>&amp;Kopiér rækker</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Søg</translation>
    </message>
    <message>
        <source>C&amp;lear Filters</source>
        <translation>&amp;Ryd filtre</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Ryd filtre</translation>
    </message>
    <message>
        <source>Clear filters (Ctrl+Shift+Backspace)</source>
        <translation>Ryd filtre (Ctrl+Skift+Tilbage)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Vis</translation>
    </message>
    <message>
        <source>Search While &amp;Typing</source>
        <translation>Søg &amp;mens du skriver</translation>
    </message>
    <message>
        <source>&amp;Next Pane</source>
        <translation>&amp;Næste rude</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hjælp</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om Murel</translation>
    </message>
    <message>
        <source>Reading the configuration…</source>
        <translation>Læser konfigurationen…</translation>
    </message>
    <message>
        <source>Loading %1…</source>
        <translation>Indlæser %1…</translation>
    </message>
    <message>
        <source>Press Enter to search</source>
        <translation>Tryk Enter for at søge</translation>
    </message>
    <message>
        <source>Press Enter to search; Down and Up go to the first and last result.</source>
        <translation>Tryk Enter for at søge; Ned og Op går til første og sidste resultat.</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultater</translation>
    </message>
    <message>
        <source>Press Enter to open the selected entry&apos;s card.</source>
        <translation>Tryk Enter for at åbne kortet for den markerede post.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Sort by %1</source>
        <translation>Sortér efter %1</translation>
    </message>
    <message>
        <source>Filter %1</source>
        <translation>Filtrér %1</translation>
    </message>
    <message>
        <source>Sorted ascending</source>
        <translation>Sorteret stigende</translation>
    </message>
    <message>
        <source>No rows are selected.</source>
        <translation>Ingen rækker er markeret.</translation>
    </message>
    <message>
        <source>The result list is empty: there is nothing to export.</source>
        <translation>Resultatlisten er tom: der er intet at eksportere.</translation>
    </message>
    <message numerus="yes">
        <source>Exporting %n rows…</source>
        <translation>
            <numerusform>Eksporterer %n række…</numerusform>
            <numerusform>Eksporterer %n rækker…</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuller</translation>
    </message>
    <message numerus="yes">
        <source>Exported %n rows to %1</source>
        <translation>
            <numerusform>Eksporterede %n række til %1</numerusform>
            <numerusform>Eksporterede %n rækker til %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Søger…</translation>
    </message>
    <message>
        <source>Sorting…</source>
        <translation>Sorterer…</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Genindlæs</translation>
    </message>
    <message>
        <source>Murel: data updated %1</source>
        <translation>Murel: data opdateret %1</translation>
    </message>
    <message>
        <source>Checked %1: no changes.</source>
        <translation>Kontrolleret %1: ingen ændringer.</translation>
    </message>
    <message>
        <source>Filter: %1</source>
        <translation>Filter: %1</translation>
    </message>
    <message>
        <source>semicolons</source>
        <translation>semikolon</translation>
    </message>
    <message>
        <source>commas</source>
        <translation>komma</translation>
    </message>
    <message>
        <source>tabs</source>
        <translation>tabulator</translation>
    </message>
    <message>
        <source>CSV, Windows-1252, separated by %1 (*.csv)</source>
        <translation>CSV, Windows-1252, adskilt med %1 (*.csv)</translation>
    </message>
    <message>
        <source>CSV, UTF-8, separated by %1 (*.csv)</source>
        <translation>CSV, UTF-8, adskilt med %1 (*.csv)</translation>
    </message>
</context>
<context>
    <name>murel::viewer::TForm2</name>
    <message>
        <source>About Murel</source>
        <translation>Om Murel</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Application:</source>
        <translation>Program:</translation>
    </message>
</context>
<context>
    <name>murel::viewer::WindowShell</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Gendan</translation>
    </message>
    <message>
        <source>&amp;Hide</source>
        <translation>S&amp;kjul</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Afslut</translation>
    </message>
    <message>
        <source>Close Murel?</source>
        <translation>Luk Murel?</translation>
    </message>
</context>
</TS>
