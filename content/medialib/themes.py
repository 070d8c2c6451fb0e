"""What the media library holds, theme by theme: actors made of illustrations (each costume one picture), the
backgrounds that `backgrounds.py` draws, and the sounds that `sounds.py` makes."""

# A theme: its colour, the illustration on its button, and its actor sections. An actor is a name and the
# illustrations of its costumes, each costume named after its picture unless a name is given as "picture=Name".
THEMES = {
    "Ocean": ("#1275D1", "tropical-fish", {
        "creatures": [
            ("Clownfish", ["tropical-fish", "tropical-fish=Turn|mirror"]), ("Fish", ["fish"]),
            ("Puffer", ["blowfish"]), ("Jelly", ["jellyfish"]), ("Octopus", ["octopus"]),
            ("Crab", ["crab", "crab=Wave|tilt"]), ("Lobster", ["lobster"]), ("Shrimp", ["shrimp"]),
            ("Squid", ["squid"]), ("Whale", ["whale", "spouting-whale=Spout"]), ("Dolphin", ["dolphin"]),
            ("Shark", ["shark", "shark=Turn|mirror"]), ("Seal", ["seal"]), ("Otter", ["otter"]),
            ("Turtle", ["turtle"]), ("Shell", ["spiral-shell"]), ("Coral", ["coral"]), ("Oyster", ["oyster"]),
        ],
        "boats": [
            ("Sailboat", ["sailboat"]), ("Ship", ["ship"]), ("Speedboat", ["speedboat"]), ("Canoe", ["canoe"]),
            ("Anchor", ["anchor"]), ("Mask", ["diving-mask"]), ("Surfer", ["person-surfing", "man-surfing=Ride",
                                                                        "woman-surfing=Splash"]),
        ],
    }),
    "Space": ("#2E3768", "rocket", {
        "travellers": [
            ("Rocket", ["rocket", "rocket=Fly|tilt"]), ("Saucer", ["flying-saucer"]), ("Alien", ["alien"]),
            ("Monster", ["alien-monster"]), ("Robot", ["robot", "robot=Turn|mirror"]),
            ("Astronaut", ["astronaut", "man-astronaut=Wave", "woman-astronaut=Jump"]), ("Satellite", ["satellite"]),
            ("Dish", ["satellite-antenna"]), ("Telescope", ["telescope"]),
        ],
        "sky": [
            ("Planet", ["ringed-planet"]),
            ("Moon", ["full-moon", "waxing-crescent-moon=Crescent", "first-quarter-moon=Half", "new-moon=New"]),
            ("Sun", ["sun", "sun-with-face=Smile"]), ("Star", ["star", "glowing-star=Glow"]), ("Comet", ["comet"]),
            ("Shooting star", ["shooting-star"]), ("Galaxy", ["milky-way"]),
            ("Earth", ["globe-showing-americas", "globe-showing-europe-africa=Turn"]),
        ],
    }),
    "Farm": ("#16873F", "cow-face", {
        "animals": [
            ("Cow", ["cow", "cow-face=Face"]), ("Pig", ["pig", "pig-face=Face"]), ("Hen", ["chicken"]),
            ("Rooster", ["rooster"]), ("Chick", ["baby-chick", "hatching-chick=Hatch", "front-facing-baby-chick=Peep"]),
            ("Horse", ["horse", "horse-face=Face"]), ("Ram", ["ram"]), ("Goat", ["goat"]), ("Ewe", ["ewe"]),
            ("Duck", ["duck"]), ("Turkey", ["turkey"]), ("Rabbit", ["rabbit", "rabbit-face=Face"]),
            ("Dog", ["dog", "dog-face=Face"]), ("Cat", ["cat", "cat-face=Face", "black-cat=Night"]),
            ("Mouse", ["mouse", "mouse-face=Face"]), ("Bee", ["honeybee"]),
        ],
        "farm": [
            ("Farmer", ["farmer", "man-farmer=Dig", "woman-farmer=Harvest"]), ("Tractor", ["tractor"]),
            ("Corn", ["ear-of-corn"]), ("Carrot", ["carrot"]), ("Potato", ["potato"]), ("Sunflower", ["sunflower"]),
        ],
    }),
    "Jungle": ("#0A8280", "monkey-face", {
        "animals": [
            ("Monkey", ["monkey", "see-no-evil-monkey=Hide", "hear-no-evil-monkey=Listen", "speak-no-evil-monkey=Hush"]),
            ("Gorilla", ["gorilla"]), ("Orangutan", ["orangutan"]), ("Tiger", ["tiger", "tiger-face=Roar"]),
            ("Lion", ["lion"]), ("Leopard", ["leopard"]), ("Elephant", ["elephant", "elephant=Turn|mirror"]),
            ("Giraffe", ["giraffe"]), ("Zebra", ["zebra"]), ("Hippo", ["hippopotamus"]), ("Rhino", ["rhinoceros"]),
            ("Crocodile", ["crocodile"]), ("Snake", ["snake"]), ("Lizard", ["lizard"]), ("Parrot", ["parrot"]),
            ("Flamingo", ["flamingo"]), ("Peacock", ["peacock"]), ("Sloth", ["sloth"]), ("Frog", ["frog"]),
        ],
        "small": [
            ("Butterfly", ["butterfly", "butterfly=Flap|tilt"]), ("Bug", ["bug"]), ("Beetle", ["beetle"]),
            ("Ladybird", ["lady-beetle"]), ("Ant", ["ant"]), ("Spider", ["spider"]), ("Palm", ["palm-tree"]),
            ("Tree", ["deciduous-tree"]), ("Dino", ["sauropod", "t-rex=Roar"]),
        ],
    }),
    "Fantasy": ("#7350E8", "unicorn", {
        "heroes": [
            ("Dragon", ["dragon", "dragon-face=Face"]), ("Unicorn", ["unicorn"]), ("Wizard", ["man-mage", "woman-mage=Spell"]),
            ("Fairy", ["woman-fairy", "man-fairy=Fly"]), ("Genie", ["man-genie", "woman-genie=Wish"]),
            ("Elf", ["woman-elf", "man-elf=Bow"]), ("Vampire", ["man-vampire", "woman-vampire=Cape"]),
            ("Zombie", ["man-zombie", "woman-zombie=Shuffle"]), ("Troll", ["troll"]), ("Ghost", ["ghost"]),
            ("Prince", ["prince"]), ("Princess", ["princess"]), ("Ninja", ["ninja"]),
            ("Hero", ["man-superhero", "woman-superhero=Fly"]), ("Villain", ["man-supervillain", "woman-supervillain=Scheme"]),
            ("Phoenix", ["phoenix-bird"]),
        ],
        "things": [
            ("Crystal ball", ["crystal-ball"]), ("Wand", ["magic-wand"]), ("Castle", ["castle"]), ("Crown", ["crown"]),
        ],
    }),
    "City": ("#D04708", "taxi", {
        "vehicles": [
            ("Police car", ["police-car"]), ("Racing car", ["racing-car", "racing-car=Turn|mirror"]),
            ("Car", ["automobile"]), ("Taxi", ["taxi"]), ("Bus", ["bus"]), ("Minibus", ["minibus"]),
            ("Ambulance", ["ambulance"]), ("Fire engine", ["fire-engine"]), ("Truck", ["delivery-truck"]),
            ("Bicycle", ["bicycle"]), ("Scooter", ["motor-scooter"]), ("Motorbike", ["motorcycle"]),
            ("Airplane", ["airplane", "airplane=Climb|tilt"]), ("Helicopter", ["helicopter"]),
            ("Train", ["locomotive"]), ("Tram", ["tram"]),
        ],
        "people": [
            ("Officer", ["police-officer", "man-police-officer=Stop", "woman-police-officer=Wave"]),
            ("Firefighter", ["firefighter", "man-firefighter=Hose", "woman-firefighter=Ladder"]),
            ("Builder", ["construction-worker", "man-construction-worker=Dig"]),
            ("Detective", ["detective", "man-detective=Look"]), ("Pilot", ["pilot", "man-pilot=Salute", "woman-pilot=Wave"]),
            ("Chef", ["cook", "man-cook=Stir", "woman-cook=Taste"]), ("Office", ["office-building"]), ("House", ["house"]),
        ],
    }),
    "Sports": ("#1F2547", "soccer-ball", {
        "balls": [
            ("Football", ["soccer-ball", "soccer-ball=Spin|tilt"]), ("Basketball", ["basketball"]),
            ("Baseball", ["baseball"]), ("Softball", ["softball"]), ("Volleyball", ["volleyball"]),
            ("Gridiron ball", ["american-football"]), ("Rugby ball", ["rugby-football"]), ("Tennis", ["tennis"]),
            ("Shuttlecock", ["badminton"]), ("Hockey", ["ice-hockey", "field-hockey=Field"]), ("Bowling", ["bowling"]),
            ("Frisbee", ["flying-disc"]), ("Ping pong", ["ping-pong"]), ("Glove", ["boxing-glove"]),
            ("Goal", ["goal-net"]), ("Trophy", ["trophy"]), ("Medal", ["sports-medal"]),
        ],
        "players": [
            ("Runner", ["person-running", "man-running=Sprint", "woman-running=Jog"]),
            ("Swimmer", ["person-swimming", "man-swimming=Crawl"]), ("Cyclist", ["person-biking", "man-biking=Race"]),
            ("Gymnast", ["person-cartwheeling"]), ("Juggler", ["person-juggling", "man-juggling=Toss"]),
            ("Skateboard", ["skateboard"]), ("Roller skate", ["roller-skate"]), ("Ice skate", ["ice-skate"]),
            ("Skier", ["skier"]), ("Snowboarder", ["snowboarder"]),
        ],
    }),
    "Food": ("#D8382C", "red-apple", {
        "fruit": [
            ("Apple", ["red-apple", "green-apple=Green"]), ("Banana", ["banana"]), ("Grapes", ["grapes"]),
            ("Watermelon", ["watermelon"]), ("Strawberry", ["strawberry"]), ("Cherries", ["cherries"]),
            ("Peach", ["peach"]), ("Pear", ["pear"]), ("Pineapple", ["pineapple"]), ("Lemon", ["lemon"]),
            ("Tangerine", ["tangerine"]), ("Mango", ["mango"]), ("Kiwi", ["kiwi-fruit"]), ("Coconut", ["coconut"]),
            ("Avocado", ["avocado"]), ("Broccoli", ["broccoli"]),
        ],
        "treats": [
            ("Hot dog", ["hot-dog"]), ("Burger", ["hamburger"]), ("Pizza", ["pizza", "pizza=Slice|tilt"]),
            ("Fries", ["french-fries"]), ("Taco", ["taco"]), ("Burrito", ["burrito"]), ("Sandwich", ["sandwich"]),
            ("Doughnut", ["doughnut"]), ("Cookie", ["cookie"]), ("Cake", ["birthday-cake", "shortcake=Slice"]),
            ("Cupcake", ["cupcake"]), ("Ice cream", ["ice-cream", "soft-ice-cream=Cone"]), ("Lollipop", ["lollipop"]),
            ("Candy", ["candy"]), ("Chocolate", ["chocolate-bar"]), ("Popcorn", ["popcorn"]),
            ("Pancakes", ["pancakes"]), ("Croissant", ["croissant"]), ("Bread", ["bread"]), ("Cheese", ["cheese-wedge"]),
            ("Egg", ["egg"]),
        ],
    }),
    "Winter": ("#1275D1", "snowman", {
        "winter": [
            ("Snowman", ["snowman", "snowman-without-snow=Melt"]), ("Snowflake", ["snowflake", "snowflake=Spin|tilt"]),
            ("Polar bear", ["polar-bear"]), ("Penguin", ["penguin", "penguin=Waddle|mirror"]),
            ("Fir", ["christmas-tree"]), ("Gloves", ["gloves"]), ("Scarf", ["scarf"]), ("Sled", ["sled"]),
            ("Ice", ["ice"]), ("Mountain", ["snow-capped-mountain", "mountain=Thaw"]),
        ],
    }),
}
