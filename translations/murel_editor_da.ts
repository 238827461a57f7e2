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
    <name>murel::editor::DesignSurface</name>
    <message>
        <source>Add Groupbox</source>
        <translation>Tilføj gruppeboks</translation>
    </message>
    <message>
        <source>Add Tab Group</source>
        <translation>Tilføj fanegruppe</translation>
    </message>
    <message>
        <source>Add Tab</source>
        <translation>Tilføj fane</translation>
    </message>
    <message>
        <source>Add Panel</source>
        <translation>Tilføj panel</translation>
    </message>
    <message>
        <source>Add Label</source>
        <translation>Tilføj etiket</translation>
    </message>
    <message>
        <source>Add Field</source>
        <translation>Tilføj felt</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>Tilføj billede</translation>
    </message>
    <message>
        <source>Add Mailbutton</source>
        <translation>Tilføj mailknap</translation>
    </message>
    <message>
        <source>Load test Image</source>
        <translation>Indlæs testbillede</translation>
    </message>
    <message>
        <source>&amp;Cut object</source>
        <translation>&amp;Klip objekt</translation>
    </message>
    <message>
        <source>&amp;Paste object</source>
        <translation>&amp;Sæt objekt ind</translation>
    </message>
    <message>
        <source>Delete Object</source>
        <translation>Slet objekt</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Egenskaber</translation>
    </message>
    <message numerus="yes">
        <source>%n objects selected</source>
        <translation>
            <numerusform>%n objekt valgt</numerusform>
            <numerusform>%n objekter valgt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Align %n objects</source>
        <translation>
            <numerusform>Juster %n objekt</numerusform>
            <numerusform>Juster %n objekter</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Move %n objects</source>
        <translation>
            <numerusform>Flyt %n objekt</numerusform>
            <numerusform>Flyt %n objekter</numerusform>
        </translation>
    </message>
    <message>
        <source>All Compatible types (*.jpg *.bmp *.gif);;Bitmap Image(*.BMP) (*.bmp);;JPeg Image(*.JPG) (*.jpg);;Gif Image (*.GIF) (*.gif)</source>
        <translation>Alle understøttede typer (*.jpg *.bmp *.gif);;Bitmapbillede (*.BMP) (*.bmp);;JPEG-billede (*.JPG) (*.jpg);;GIF-billede (*.GIF) (*.gif)</translation>
    </message>
    <message>
        <source>GIF image is not valid</source>
        <translation>GIF-billedet er ikke gyldigt</translation>
    </message>
    <message>
        <source>Resize object to to picturesize?</source>
        <translation>Skal objektet have billedets størrelse?</translation>
    </message>
    <message numerus="yes">
        <source>Duplicate %n objects</source>
        <translation>
            <numerusform>Duplikér %n objekt</numerusform>
            <numerusform>Duplikér %n objekter</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Paste %n objects</source>
        <translation>
            <numerusform>Sæt %n objekt ind</numerusform>
            <numerusform>Sæt %n objekter ind</numerusform>
        </translation>
    </message>
    <message>
        <source>Error. Object can not be moved inside itself!</source>
        <translation>Fejl. Et objekt kan ikke flyttes ind i sig selv!</translation>
    </message>
    <message numerus="yes">
        <source>Delete %n objects</source>
        <translation>
            <numerusform>Slet %n objekt</numerusform>
            <numerusform>Slet %n objekter</numerusform>
        </translation>
    </message>
    <message>
        <source>Deleting this Tab, will remove entire sheet, delete it?</source>
        <translation>Sletning af denne fane fjerner hele fanegruppen. Vil du slette den?</translation>
    </message>
    <message>
        <source>C&amp;opy object</source>
        <translation>K&amp;opiér objekt</translation>
    </message>
    <message>
        <source>D&amp;uplicate object</source>
        <translation>&amp;Duplikér objekt</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>&amp;Juster</translation>
    </message>
    <message>
        <source>&amp;Left Edges</source>
        <translation>&amp;Venstre kanter</translation>
    </message>
    <message>
        <source>&amp;Right Edges</source>
        <translation>&amp;Højre kanter</translation>
    </message>
    <message>
        <source>&amp;Top Edges</source>
        <translation>&amp;Øverste kanter</translation>
    </message>
    <message>
        <source>&amp;Bottom Edges</source>
        <translation>&amp;Nederste kanter</translation>
    </message>
    <message>
        <source>Same &amp;Width</source>
        <translation>Samme &amp;bredde</translation>
    </message>
    <message>
        <source>Same &amp;Height</source>
        <translation>Samme &amp;højde</translation>
    </message>
    <message>
        <source>Space &amp;Evenly</source>
        <translation>&amp;Fordel jævnt</translation>
    </message>
    <message>
        <source>%1 by %2 pixels, %3</source>
        <translation>%1 gange %2 pixel, %3</translation>
    </message>
    <message>
        <source>at %1, %2</source>
        <translation>ved %1, %2</translation>
    </message>
</context>
<context>
    <name>murel::editor::DigitsOnlyFilter</name>
    <message>
        <source>Error: Only numbers allowed in this field!</source>
        <translation>Fejl: Kun tal er tilladt i dette felt!</translation>
    </message>
</context>
<context>
    <name>murel::editor::EditorAccessibility</name>
    <message>
        <source>New field</source>
        <translation>Nyt felt</translation>
    </message>
    <message>
        <source>Delete field</source>
        <translation>Slet felt</translation>
    </message>
    <message>
        <source>Move field up</source>
        <translation>Flyt feltet op</translation>
    </message>
    <message>
        <source>Move field down</source>
        <translation>Flyt feltet ned</translation>
    </message>
    <message>
        <source>Fields</source>
        <translation>Felter</translation>
    </message>
    <message>
        <source>Enter or a double click opens the field&apos;s properties.</source>
        <translation>Enter eller et dobbeltklik åbner feltets egenskaber.</translation>
    </message>
    <message>
        <source>Design surface</source>
        <translation>Designflade</translation>
    </message>
    <message>
        <source>Tab goes from object to object; the arrow keys move the current object and Ctrl with the arrow keys sizes it; the Menu key or Shift+F10 opens its menu; Ctrl+Tab leaves the surface.</source>
        <translation>Tab går fra objekt til objekt; piletasterne flytter det aktuelle objekt, og Ctrl med piletasterne ændrer dets størrelse; menutasten eller Shift+F10 åbner dets menu; Ctrl+Tab forlader fladen.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Sample lines</source>
        <translation>Eksempellinjer</translation>
    </message>
</context>
<context>
    <name>murel::editor::Entries</name>
    <message>
        <source>Show Entry: the data file %1 does not exist.</source>
        <translation>Vis post: datafilen %1 findes ikke.</translation>
    </message>
    <message>
        <source>Show Entry: the data file %1 holds no entries.</source>
        <translation>Vis post: datafilen %1 indeholder ingen poster.</translation>
    </message>
    <message>
        <source>Show Entry: the data file %1 cannot be read (%2).</source>
        <translation>Vis post: datafilen %1 kan ikke læses (%2).</translation>
    </message>
    <message>
        <source>Show Entry: no data file is named in Data Settings.</source>
        <translation>Vis post: Dataindstillinger nævner ingen datafil.</translation>
    </message>
    <message>
        <source>Show Entry: the data file %1 is being read.</source>
        <translation>Vis post: datafilen %1 læses.</translation>
    </message>
    <message>
        <source>Show Entry: the data file %1 is on a share not mounted here.</source>
        <translation>Vis post: datafilen %1 ligger på et drev, der ikke er tilsluttet her.</translation>
    </message>
</context>
<context>
    <name>murel::editor::FieldList</name>
    <message>
        <source>Fields</source>
        <translation>Felter</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Indeks</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Overskrift</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Bredde</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Synlig</translation>
    </message>
    <message>
        <source>Dropdown</source>
        <translation>Rulleliste</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Justering</translation>
    </message>
</context>
<context>
    <name>murel::editor::FieldRowCommands</name>
    <message>
        <source>New Field</source>
        <translation>Nyt felt</translation>
    </message>
    <message>
        <source>Edit Field</source>
        <translation>Rediger felt</translation>
    </message>
    <message>
        <source>Move Field Up</source>
        <translation>Flyt felt op</translation>
    </message>
    <message>
        <source>Move Field Down</source>
        <translation>Flyt felt ned</translation>
    </message>
    <message>
        <source>Delete Field</source>
        <translation>Slet felt</translation>
    </message>
</context>
<context>
    <name>murel::editor::LayoutCommandText</name>
    <message>
        <source>GroupBox</source>
        <translation>gruppeboks</translation>
    </message>
    <message>
        <source>Tab Group</source>
        <translation>fanegruppe</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>fane</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>panel</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>etiket</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>felt</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>billede</translation>
    </message>
    <message>
        <source>Mailbutton</source>
        <translation>mailknap</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>objekt</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>kort</translation>
    </message>
    <message>
        <source>Add %1</source>
        <translation>Tilføj %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Slet %1</translation>
    </message>
    <message>
        <source>Duplicate %1</source>
        <translation>Duplikér %1</translation>
    </message>
    <message>
        <source>Move %1</source>
        <translation>Flyt %1</translation>
    </message>
    <message>
        <source>Paste %1</source>
        <translation>Sæt %1 ind</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Egenskaber for %1</translation>
    </message>
    <message>
        <source>Resize %1</source>
        <translation>Skift størrelse på %1</translation>
    </message>
    <message>
        <source>Snap to Grid</source>
        <translation>Fastgør til gitter</translation>
    </message>
</context>
<context>
    <name>murel::editor::LayoutModel</name>
    <message>
        <source>Here objects would lie more than %1 levels deep; nothing is pasted.</source>
        <translation>Her ville objekter ligge mere end %1 niveauer dybt; intet er sat ind.</translation>
    </message>
    <message>
        <source>The layout holds %1 objects and can hold no more than %2; nothing is pasted.</source>
        <translation>Layoutet indeholder %1 objekter og kan højst rumme %2; intet er sat ind.</translation>
    </message>
    <message>
        <source>Here objects would lie more than %1 levels deep; nothing is duplicated.</source>
        <translation>Her ville objekter ligge mere end %1 niveauer dybt; intet er duplikeret.</translation>
    </message>
    <message>
        <source>The layout holds %1 objects and can hold no more than %2; nothing is duplicated.</source>
        <translation>Layoutet indeholder %1 objekter og kan højst rumme %2; intet er duplikeret.</translation>
    </message>
    <message>
        <source>Here objects would lie more than %1 levels deep; nothing is added.</source>
        <translation>Her ville objekter ligge mere end %1 niveauer dybt; intet er tilføjet.</translation>
    </message>
    <message>
        <source>The layout holds %1 objects and can hold no more than %2; nothing is added.</source>
        <translation>Layoutet indeholder %1 objekter og kan højst rumme %2; intet er tilføjet.</translation>
    </message>
    <message>
        <source>The head record gives the next object id %1; it is now 1.</source>
        <translation>Hovedposten angiver det næste objekt-id som %1; det er nu 1.</translation>
    </message>
    <message>
        <source>%1: a second object with the name %1; left out.</source>
        <translation>%1: endnu et objekt med navnet %1; udeladt.</translation>
    </message>
    <message>
        <source>%1: a tab that does not lie in a tab group; left out.</source>
        <translation>%1: en fane, der ikke ligger i en fanegruppe; udeladt.</translation>
    </message>
    <message>
        <source>%1: a second object with the object id %2; left out.</source>
        <translation>%1: endnu et objekt med objekt-id %2; udeladt.</translation>
    </message>
    <message>
        <source>%1: the object id %2 is not usable; left out.</source>
        <translation>%1: objekt-id %2 kan ikke bruges; udeladt.</translation>
    </message>
    <message>
        <source>%1: the object id %2 is not below the next object id %3, which is now %4.</source>
        <translation>%1: objekt-id %2 er ikke mindre end det næste objekt-id %3, som nu er %4.</translation>
    </message>
    <message>
        <source>%1: the tab positions %2 are put in order and numbered from 0.</source>
        <translation>%1: fanernes placeringer %2 er sat i rækkefølge og nummereret fra 0.</translation>
    </message>
    <message>
        <source>The layout of this file was mended where it could not be used as it is:</source>
        <translation>Layoutet i denne fil er rettet, hvor det ikke kunne bruges, som det var:</translation>
    </message>
    <message>
        <source>No object ids are left in this layout.</source>
        <translation>Der er ikke flere objekt-id&apos;er tilbage i dette layout.</translation>
    </message>
</context>
<context>
    <name>murel::editor::OutlineTree</name>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Værdi</translation>
    </message>
    <message>
        <source>Groupbox</source>
        <translation>Gruppeboks</translation>
    </message>
    <message>
        <source>Tab Group</source>
        <translation>Fanegruppe</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Fane</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiket</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Felt</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Billede</translation>
    </message>
    <message>
        <source>Mailbutton</source>
        <translation>Mailknap</translation>
    </message>
    <message>
        <source>Design surface</source>
        <translation>Designflade</translation>
    </message>
</context>
<context>
    <name>murel::editor::PictureCheck</name>
    <message>
        <source>No file %1 here: its share is not mounted on this computer.</source>
        <translation>Ingen fil %1 her: dens drev er ikke tilsluttet på denne computer.</translation>
    </message>
    <message>
        <source>No file %1.</source>
        <translation>Ingen fil %1.</translation>
    </message>
    <message>
        <source>No file %1 in the picture folder or beside the configuration file.</source>
        <translation>Ingen fil %1 i billedmappen eller ved siden af konfigurationsfilen.</translation>
    </message>
</context>
<context>
    <name>murel::editor::PreviewWindow</name>
    <message>
        <source>Find an entry (Ctrl+F)</source>
        <translation>Find en post (Ctrl+F)</translation>
    </message>
    <message>
        <source>Find an entry</source>
        <translation>Find en post</translation>
    </message>
    <message>
        <source>Entry %1 of %2</source>
        <translation>Post %1 af %2</translation>
    </message>
    <message>
        <source>Type words to find an entry.</source>
        <translation>Skriv ord for at finde en post.</translation>
    </message>
    <message>
        <source>No entry holds %1.</source>
        <translation>Ingen post indeholder %1.</translation>
    </message>
</context>
<context>
    <name>murel::editor::ProjectFile</name>
    <message>
        <source>&apos;%1&apos; is not a configuration file.</source>
        <translation>&apos;%1&apos; er ikke en konfigurationsfil.</translation>
    </message>
</context>
<context>
    <name>murel::editor::ProjectGuard</name>
    <message>
        <source>%1 is open in the editor of %2 on %3 since %4.

Open it anyway?</source>
        <translation>%1 er åben i editoren hos %2 på %3 siden %4.

Vil du åbne den alligevel?</translation>
    </message>
    <message>
        <source>%1 is open in the editor of %2 on %3 since %4.

Save over it anyway?</source>
        <translation>%1 er åben i editoren hos %2 på %3 siden %4.

Vil du gemme oven i den alligevel?</translation>
    </message>
    <message>
        <source>%1 is open, but it could not be locked, so another administrator may change it at the same time.

%2</source>
        <translation>%1 er åben, men den kunne ikke låses, så en anden administrator kan ændre den samtidig.

%2</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened. Overwrite it?</source>
        <translation>%1 er blevet ændret af et andet program, siden den blev åbnet. Vil du overskrive den?</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened.</source>
        <translation>%1 er blevet ændret af et andet program, siden den blev åbnet.</translation>
    </message>
</context>
<context>
    <name>murel::editor::PropertiesRules</name>
    <message>
        <source>%1: &apos;%2&apos; is not a whole number. Nothing was applied.</source>
        <translation>%1: &apos;%2&apos; er ikke et heltal. Intet blev anvendt.</translation>
    </message>
    <message>
        <source>Frame Object</source>
        <translation>Ramme om objekt</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Ikke relevant</translation>
    </message>
    <message>
        <source>Flat tab display</source>
        <translation>Flade faneblade</translation>
    </message>
    <message>
        <source>Default image</source>
        <translation>Standardbillede</translation>
    </message>
    <message>
        <source>the section sign &quot;§&quot;</source>
        <translation>paragraftegnet &quot;§&quot;</translation>
    </message>
    <message>
        <source>the equals sign &quot;=&quot;</source>
        <translation>lighedstegnet &quot;=&quot;</translation>
    </message>
    <message>
        <source>a line break</source>
        <translation>et linjeskift</translation>
    </message>
    <message>
        <source>a zero byte</source>
        <translation>en nulbyte</translation>
    </message>
    <message>
        <source>The %1 cannot hold %2: the layout is saved as text in which it has a meaning of its own. Nothing was applied.</source>
        <translation>Feltet %1 kan ikke indeholde %2: layoutet gemmes som tekst, hvor tegnet har sin egen betydning. Intet blev anvendt.</translation>
    </message>
    <message>
        <source>Value field is empty!</source>
        <translation>Feltet Værdi er tomt!</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Værdi</translation>
    </message>
    <message>
        <source>X-Width</source>
        <translation>X-bredde</translation>
    </message>
    <message>
        <source>Y-Height</source>
        <translation>Y-højde</translation>
    </message>
    <message>
        <source>X-Start</source>
        <translation>X-start</translation>
    </message>
    <message>
        <source>Y-Start</source>
        <translation>Y-start</translation>
    </message>
</context>
<context>
    <name>murel::editor::SampleSplit</name>
    <message>
        <source>&apos;%1&apos; is a folder, not a text file.</source>
        <translation>&apos;%1&apos; er en mappe, ikke en tekstfil.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a regular file.</source>
        <translation>&apos;%1&apos; er ikke en almindelig fil.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a text file.</source>
        <translation>&apos;%1&apos; er ikke en tekstfil.</translation>
    </message>
    <message>
        <source>Import all headers to fieldlist?</source>
        <translation>Vil du importere alle overskrifter til feltlisten?</translation>
    </message>
    <message>
        <source>The sample has %1 columns; a field list holds at most %2. Import the headers of the first %2 to fieldlist?</source>
        <translation>Eksemplet har %1 kolonner; en feltliste kan højst rumme %2. Vil du importere overskrifterne fra de første %2 til feltlisten?</translation>
    </message>
</context>
<context>
    <name>murel::editor::StorableText</name>
    <message>
        <source>The character &apos;%1&apos; in &quot;%2&quot; cannot be stored in a configuration file.</source>
        <translation>Tegnet &apos;%1&apos; i &quot;%2&quot; kan ikke gemmes i en konfigurationsfil.</translation>
    </message>
</context>
<context>
    <name>murel::editor::SurfaceRules</name>
    <message>
        <source>Panel</source>
        <translation>panel</translation>
    </message>
    <message>
        <source>Tab GroupBox</source>
        <translation>fanegruppe</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>etiket</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>felt</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>billede</translation>
    </message>
    <message>
        <source>GroupBox</source>
        <translation>gruppeboks</translation>
    </message>
    <message>
        <source>Mailbutton</source>
        <translation>mailknap</translation>
    </message>
    <message>
        <source>Object position: %1,%2</source>
        <translation>Objektets placering: %1,%2</translation>
    </message>
    <message>
        <source>Object size: %1,%2</source>
        <translation>Objektets størrelse: %1,%2</translation>
    </message>
    <message>
        <source>Cut Tab Groupbox</source>
        <translation>Klip fanegruppe</translation>
    </message>
    <message>
        <source>Properties Tab Groupbox</source>
        <translation>Egenskaber for fanegruppe</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Klip</translation>
    </message>
    <message>
        <source>Cut %1</source>
        <translation>Klip %1</translation>
    </message>
    <message>
        <source>Properties of</source>
        <translation>Egenskaber</translation>
    </message>
    <message>
        <source>Properties of %1</source>
        <translation>Egenskaber for %1</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Sæt ind</translation>
    </message>
    <message>
        <source>Paste %1</source>
        <translation>Sæt %1 ind</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Slet</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Slet %1</translation>
    </message>
</context>
<context>
    <name>murel::editor::TForm1</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Ny</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Slet</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Op</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ned</translation>
    </message>
    <message>
        <source>( Rightclick to add components )</source>
        <translation>( Højreklik for at tilføje komponenter )</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fil</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Åbn</translation>
    </message>
    <message>
        <source>Recent &amp;Files</source>
        <translation>Se&amp;neste filer</translation>
    </message>
    <message>
        <source>Sa&amp;ve</source>
        <translation>&amp;Gem</translation>
    </message>
    <message>
        <source>&amp;Save As</source>
        <translation>Gem &amp;som</translation>
    </message>
    <message>
        <source>&amp;Preview detailform</source>
        <translation>&amp;Forhåndsvis detaljekort</translation>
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
        <source>&amp;Undo</source>
        <translation>&amp;Fortryd</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Gentag</translation>
    </message>
    <message>
        <source>Cu&amp;t Object</source>
        <translation>&amp;Klip objekt</translation>
    </message>
    <message>
        <source>&amp;Copy Object</source>
        <translation>K&amp;opiér objekt</translation>
    </message>
    <message>
        <source>&amp;Paste Object</source>
        <translation>&amp;Sæt objekt ind</translation>
    </message>
    <message>
        <source>D&amp;uplicate Object</source>
        <translation>&amp;Duplikér objekt</translation>
    </message>
    <message>
        <source>&amp;Delete Object</source>
        <translation>S&amp;let objekt</translation>
    </message>
    <message>
        <source>&amp;Align</source>
        <translation>&amp;Juster</translation>
    </message>
    <message>
        <source>&amp;Left Edges</source>
        <translation>&amp;Venstre kanter</translation>
    </message>
    <message>
        <source>&amp;Right Edges</source>
        <translation>&amp;Højre kanter</translation>
    </message>
    <message>
        <source>&amp;Top Edges</source>
        <translation>&amp;Øverste kanter</translation>
    </message>
    <message>
        <source>&amp;Bottom Edges</source>
        <translation>&amp;Nederste kanter</translation>
    </message>
    <message>
        <source>Same &amp;Width</source>
        <translation>Samme &amp;bredde</translation>
    </message>
    <message>
        <source>Same &amp;Height</source>
        <translation>Samme &amp;højde</translation>
    </message>
    <message>
        <source>Space &amp;Evenly</source>
        <translation>&amp;Fordel jævnt</translation>
    </message>
    <message>
        <source>Fields Wizard</source>
        <translation>Feltguide</translation>
    </message>
    <message>
        <source>Data Settings</source>
        <translation>Dataindstillinger</translation>
    </message>
    <message>
        <source>Snap to Grid</source>
        <translation>Fastgør til gitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hjælp</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Om</translation>
    </message>
    <message>
        <source>Murel [Client layout editor]</source>
        <translation>Murel [Klientens layouteditor]</translation>
    </message>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
    <message>
        <source>Configuration file (*.CFG *.cfg)</source>
        <translation>Konfigurationsfil (*.CFG *.cfg)</translation>
    </message>
    <message>
        <source>The project has changes that are not saved.

Save them first?</source>
        <translation>Projektet har ændringer, der ikke er gemt.

Vil du gemme dem først?</translation>
    </message>
    <message>
        <source>Clear current project?</source>
        <translation>Vil du rydde det aktuelle projekt?</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Åbn</translation>
    </message>
    <message>
        <source>The file %1 no longer exists. It is taken off the list of recent files.</source>
        <translation>Filen %1 findes ikke længere. Den fjernes fra listen over seneste filer.</translation>
    </message>
    <message>
        <source>File: %1 loaded.</source>
        <translation>Fil: %1 indlæst.</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Gem som</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 findes allerede.
Vil du erstatte den?</translation>
    </message>
    <message>
        <source>File: %1 saved.</source>
        <translation>Fil: %1 gemt.</translation>
    </message>
    <message>
        <source>Do you wish to exit?</source>
        <translation>Vil du afslutte?</translation>
    </message>
    <message>
        <source>Delete selected record?

NOTE: This will rearrange field arrangement!</source>
        <translation>Vil du slette den valgte post?

BEMÆRK: Dette ændrer felternes rækkefølge!</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Oversigt</translation>
    </message>
    <message>
        <source>&amp;Outline</source>
        <translation>&amp;Oversigt</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Vis</translation>
    </message>
    <message>
        <source>TXT files (*.TXT *.txt);;All files (*)</source>
        <translation>TXT-filer (*.TXT *.txt);;Alle filer (*)</translation>
    </message>
    <message>
        <source>Show &amp;Entry</source>
        <translation>Vis &amp;post</translation>
    </message>
</context>
<context>
    <name>murel::editor::TForm2</name>
    <message>
        <source>Properties</source>
        <translation>Egenskaber</translation>
    </message>
    <message>
        <source>[ Size &amp;&amp; Position ]</source>
        <translation>[ Størrelse &amp;&amp; placering ]</translation>
    </message>
    <message>
        <source>X-Width / Y-Height</source>
        <translation>X-bredde / Y-højde</translation>
    </message>
    <message>
        <source>X-Start / Y-Start</source>
        <translation>X-start / Y-start</translation>
    </message>
    <message>
        <source>[ Object Data ]</source>
        <translation>[ Objektdata ]</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Værdi</translation>
    </message>
    <message>
        <source>Open field browser</source>
        <translation>Åbn feltoversigten</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>Ikke relevant</translation>
    </message>
    <message>
        <source>Datafield</source>
        <translation>Datafelt</translation>
    </message>
    <message>
        <source>Frame Object</source>
        <translation>Ramme om objekt</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Slet</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuller</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>Anv&amp;end</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Default image</source>
        <translation>Standardbillede</translation>
    </message>
    <message>
        <source>This will clear current field value, continue?</source>
        <translation>Dette rydder feltets nuværende værdi. Vil du fortsætte?</translation>
    </message>
</context>
<context>
    <name>murel::editor::TForm3</name>
    <message>
        <source>{none}</source>
        <translation>{ingen}</translation>
    </message>
    <message>
        <source>Global settings</source>
        <translation>Globale indstillinger</translation>
    </message>
    <message>
        <source>[ Import Settings ]</source>
        <translation>[ Importindstillinger ]</translation>
    </message>
    <message>
        <source>Field delimiter</source>
        <translation>Feltadskiller</translation>
    </message>
    <message>
        <source>Text qualifier</source>
        <translation>Citattegn</translation>
    </message>
    <message>
        <source>( Will slow the import on clients )</source>
        <translation>( Sinker importen hos klienterne )</translation>
    </message>
    <message>
        <source>Ignore first line of data file.</source>
        <translation>Spring datafilens første linje over.</translation>
    </message>
    <message>
        <source>Design gridsize ( Pixels )</source>
        <translation>Gitterstørrelse ( pixel )</translation>
    </message>
    <message>
        <source>Datafile ( Remote )</source>
        <translation>Datafil ( ekstern )</translation>
    </message>
    <message>
        <source>Browse for filename</source>
        <translation>Gennemse efter filnavn</translation>
    </message>
    <message>
        <source>Picture directory ( Remote )</source>
        <translation>Billedmappe ( ekstern )</translation>
    </message>
    <message>
        <source>Browse for directory</source>
        <translation>Gennemse efter mappe</translation>
    </message>
    <message>
        <source>Default mail domain</source>
        <translation>Standardmaildomæne</translation>
    </message>
    <message>
        <source>[ Visual Settings]</source>
        <translation>[ Visningsindstillinger ]</translation>
    </message>
    <message>
        <source>Full search caption</source>
        <translation>Fritekstsøgningens navn</translation>
    </message>
    <message>
        <source>Status bar search result text</source>
        <translation>Statuslinjens resultattekst</translation>
    </message>
    <message>
        <source>Minimize on startup</source>
        <translation>Minimér ved start</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Design gridsize</source>
        <translation>Gitterstørrelse</translation>
    </message>
    <message>
        <source>Datafile</source>
        <translation>Datafil</translation>
    </message>
    <message>
        <source>Picture directory</source>
        <translation>Billedmappe</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Åbn</translation>
    </message>
    <message>
        <source>Text files (*.TXT *.txt);;Excel Delimited file (*.CSV *.csv);;All files (*)</source>
        <translation>Tekstfiler (*.TXT *.txt);;Excel-fil med skilletegn (*.CSV *.csv);;Alle filer (*)</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Vælg mappe</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisk</translation>
    </message>
    <message>
        <source>Data file encoding</source>
        <translation>Datafilens tegnsæt</translation>
    </message>
</context>
<context>
    <name>murel::editor::TForm4</name>
    <message>
        <source>Datafield.value(s)</source>
        <translation>Datafeltværdi(er)</translation>
    </message>
    <message>
        <source>[ Field Value(s) ]</source>
        <translation>[ Feltværdi(er) ]</translation>
    </message>
    <message>
        <source>[ Available Fields ]</source>
        <translation>[ Tilgængelige felter ]</translation>
    </message>
    <message>
        <source>Field Index:</source>
        <translation>Feltindeks:</translation>
    </message>
    <message>
        <source>Field Caption:</source>
        <translation>Overskrift:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuller</translation>
    </message>
</context>
<context>
    <name>murel::editor::TForm5</name>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Application:</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>Murel ( Editor )</source>
        <translation>Murel ( editor )</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>murel::editor::TForm6</name>
    <message>
        <source>Field properties.</source>
        <translation>Feltegenskaber.</translation>
    </message>
    <message>
        <source>Data Index:</source>
        <translation>Dataindeks:</translation>
    </message>
    <message>
        <source>Caption:</source>
        <translation>Overskrift:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Bredde:</translation>
    </message>
    <message>
        <source>Alignment:</source>
        <translation>Justering:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Venstre</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Højre</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centreret</translation>
    </message>
    <message>
        <source>Drop Down filter</source>
        <translation>Rullelistefilter</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Synlig</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Luk</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Tilføj</translation>
    </message>
    <message>
        <source>New Item</source>
        <translation>Nyt element</translation>
    </message>
    <message>
        <source>[ NEW ]</source>
        <translation>[ NY ]</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Data Index</source>
        <translation>Dataindeks</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Overskrift</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Bredde</translation>
    </message>
</context>
<context>
    <name>murel::editor::TForm7</name>
    <message>
        <source>Field Wizard</source>
        <translation>Feltguide</translation>
    </message>
    <message>
        <source> Chose the delimiter that seperates your fiels </source>
        <translation> Vælg det tegn, der adskiller dine felter </translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Mellemrum</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andet</translation>
    </message>
    <message>
        <source>First row contains field names</source>
        <translation>Første række har feltnavne</translation>
    </message>
    <message>
        <source>Text qualifier</source>
        <translation>Citattegn</translation>
    </message>
    <message>
        <source>Create &amp;fields</source>
        <translation>Opret &amp;felter</translation>
    </message>
    <message>
        <source>&amp;Set as global</source>
        <translation>&amp;Gør global</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Luk</translation>
    </message>
    <message>
        <source>Create Fields</source>
        <translation>Opret felter</translation>
    </message>
    <message>
        <source>Set delimiter options in global options?</source>
        <translation>Vil du overføre skilletegnet til de globale indstillinger?</translation>
    </message>
    <message>
        <source>Datafile</source>
        <translation>Datafil</translation>
    </message>
    <message>
        <source>Set as Global</source>
        <translation>Gør global</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Tegnsæt</translation>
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
</TS>
